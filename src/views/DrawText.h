#ifndef DRAWTEXT_H
#define DRAWTEXT_H

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QStringList>

class QMouseEvent;
class QPainter;

// Texts fitted into rectangles, label tables and the small in-plot select
// buttons of the graph views; also the rectangles labels already occupy.
class DrawText : public QObject
{
    Q_OBJECT

public:
    explicit DrawText(QObject *parent = nullptr);

    double FitSize(QPainter *p, const QRectF &r, const QFont &f, int align, const QString &text);
    QRectF PutText(QPainter *p, const QRectF &r, const QFont &f, int align, int fitMode,
                   const QString &text, double maxSize = -1, bool debug = false);
    void PutTexts(QPainter *p, QRectF &r, double dx, double dy, QFont &f, int align, int fitMode,
                  const QStringList &texts, double maxSize = -1);
    void PutTextTable(QPainter *p, QRectF &r, double dx, double dy, QFont &f,
                      const QStringList &labels, const QStringList &values);
    QRectF MeasureText(QPainter *p, const QRectF &r, QFont &f, int align, int fitMode,
                       const QString &text);
    void PutSelButton(QPainter *p, bool checked, const QString &label, int x, int width, int y,
                      int size);
    bool InSelButton(QMouseEvent *e, int x, int y, int size) const;
    bool IsOverlapping(const QRectF &r) const;
    void AddOccupied(const QRectF &r);

    QList<QRectF> occupied;
    const QColor borderColor{0, 220, 220};
    const QColor checkedFill{170, 255, 170};
    const QColor uncheckedFill{140, 180, 140};
    const QColor textColor{0, 0, 0};

private:
    static QRectF measuringRect(const QRectF &r);
    static double sizeRatio(const QRectF &b, const QRectF &r);
    // The box of a text at 10 points in the measuring rectangle, laid out
    // once per text, alignment and device resolution: a graph redrawn for
    // every point prints the same labels again and again.
    QRectF measure10(QPainter *p, const QRectF &r, int align, const QString &text);
    QHash<QString, QRectF> measured;
    // The head of the last key and what it was made of.
    QString keyHead;
    int headDpiX = 0, headDpiY = 0;
    QFont headFont;
};

#endif
