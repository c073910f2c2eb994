/*
 * Swaps the document's layout as the page is hidden and shown. The event filter calls sleep on
 * Hide and wake on Show, and append takes a different route in each state. Both layout pointers
 * are guarded, since the document may delete a layout it is given a replacement for.
 */
#include "core/LazyTextPage.h"

#include "core/HiddenTextLayout.h"

#include <QEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

LazyTextPage::LazyTextPage(QTextEdit *page)
    : QObject(page)
    , page(page)
{
    page->installEventFilter(this);
    if (!page->isVisible())
        sleep();
}

void LazyTextPage::append(const QString &text)
{
    // Hidden text goes in through a separate cursor on the document, leaving out the page's own
    // cursor and scrolling.
    if (!page->isVisible()) {
        sleep();
        QTextCursor end(page->document());
        end.movePosition(QTextCursor::End);
        end.insertText(text);
        return;
    }
    page->moveCursor(QTextCursor::End);
    page->insertPlainText(text);
    page->moveCursor(QTextCursor::End);
}

bool LazyTextPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == page) {
        if (event->type() == QEvent::Show) {
            wake();
            emit shown();
        } else if (event->type() == QEvent::Hide) {
            sleep();
        }
    }
    // The events are only observed; the page must still handle them itself.
    return false;
}

void LazyTextPage::sleep()
{
    QTextDocument *doc = page->document();
    // Without this test a second call would store the resting layout as the page's own.
    if (rest && doc->documentLayout() == rest)
        return;
    own = doc->documentLayout();
    rest = new HiddenTextLayout(doc);
    doc->setDocumentLayout(rest);
}

void LazyTextPage::wake()
{
    QTextDocument *doc = page->document();
    if (!rest || doc->documentLayout() != rest)
        return;
    // If the page's own layout is gone, null makes the document build a default one when it next
    // needs it.
    doc->setDocumentLayout(own ? own.data() : nullptr);
    // Does nothing if the document already deleted the layout when it was replaced.
    delete rest.data();
    // A page size set anew lays the whole document out.
    doc->setPageSize(doc->pageSize());
    page->moveCursor(QTextCursor::End);
}
