#ifndef HIDDENTEXTLAYOUT_H
#define HIDDENTEXTLAYOUT_H

#include <QAbstractTextDocumentLayout>

// The layout of a text page while it is hidden: it lays nothing out, so
// that text added to the page's document costs only its storage. The page
// gives its document its own layout back when shown (see LazyTextPage).
class HiddenTextLayout : public QAbstractTextDocumentLayout
{
    Q_OBJECT

public:
    explicit HiddenTextLayout(QTextDocument *doc);

    void draw(QPainter *, const PaintContext &) override {}
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame *) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock &) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

#endif
