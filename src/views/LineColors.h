#ifndef LINECOLORS_H
#define LINECOLORS_H

#include <QList>
#include <QObject>

class LineColor;

// The 45 colours of the lines of the x-y graphs.
class LineColors : public QObject
{
    Q_OBJECT

public:
    explicit LineColors(QObject *parent = nullptr);
    ~LineColors() override;

    static constexpr int DefaultCount = 45;

    QList<LineColor *> entries;
};

#endif
