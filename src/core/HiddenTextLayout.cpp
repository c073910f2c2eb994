/*
 * Only hands the document to the base class; the overrides do nothing.
 */
#include "core/HiddenTextLayout.h"

HiddenTextLayout::HiddenTextLayout(QTextDocument *doc)
    : QAbstractTextDocumentLayout(doc)
{
}
