#ifndef S2DB_H
#define S2DB_H

#include <QFrame>

class QLayout;

// Map browser of the 2D scan page. The map view, colour bar and file
// handling come with the 2D scan; until then it is an empty frame.
class S2DB : public QFrame
{
    Q_OBJECT

public:
    explicit S2DB(QWidget *parent = nullptr);

    // The layout of the page or graph tab that holds the browser.
    QLayout *homeLayout = nullptr;
};

#endif
