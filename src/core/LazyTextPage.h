#ifndef LAZYTEXTPAGE_H
#define LAZYTEXTPAGE_H

#include <QAbstractTextDocumentLayout>
#include <QObject>
#include <QPointer>

class QTextEdit;

// A text page that lays its text out only while it is shown. Hidden, its
// document holds a layout that does nothing, so that appended text costs
// only its storage; shown, it gets its own layout back, lays out what it
// holds once and shows the end. The text itself is always the page's, in
// order.
class LazyTextPage : public QObject
{
    Q_OBJECT

public:
    explicit LazyTextPage(QTextEdit *page);

    // Text added at the end, wherever the user left the cursor.
    void append(const QString &text);
    bool resting() const { return rest != nullptr; }

signals:
    void shown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sleep();
    void wake();

    QTextEdit *page;
    QPointer<QAbstractTextDocumentLayout> own;
    QPointer<QAbstractTextDocumentLayout> rest;
};

#endif
