#ifndef PAGESCROLL_H
#define PAGESCROLL_H

#include <QScrollArea>

// A page of the main window's tab widget inside a scroll area. It asks for
// the page's whole height unless the window caps it to fit its screen;
// then the page scrolls.
class PageScroll : public QScrollArea
{
    Q_OBJECT

public:
    explicit PageScroll(QWidget *parent = nullptr);

    // Takes page as its page, or settles the one the form gave it: the
    // page is left unfilled so that the tab's colour shows through.
    void setPage(QWidget *page);
    QWidget *page() const { return widget(); }
    // The most height the page asks for; 0 for no cap.
    void setHeightCap(int h);
    int heightCap() const { return cap; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    int cap = 0;
    // The scroll bar's width, asked once: layouts ask for the hint often.
    mutable int barWidth = -1;
};

#endif
