#ifndef DRAWTEXT_H
#define DRAWTEXT_H

#include "views/NumberGlyphs.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QStaticText>
#include <QStringList>

#include <vector>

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
    // The same with a rectangle of its own for every row.
    void PutTextTable(QPainter *p, const QList<QRectF> &rows, QFont &f,
                      const QStringList &labels, const QStringList &values);
    // The font such a table takes: the rows' common fit, truncated to
    // whole points, never below the floor.
    QFont tableFont(QPainter *p, const QList<QRectF> &rows, const QFont &f,
                    const QStringList &labels, const QStringList &values);
    // The box a text takes when PutText fits it into r (fit mode 1), the
    // readable floor included.
    QRectF fittedBox(QPainter *p, const QRectF &r, int align, const QString &text,
                     double maxSize = -1);
    QRectF MeasureText(QPainter *p, const QRectF &r, QFont &f, int align, int fitMode,
                       const QString &text);
    void PutSelButton(QPainter *p, bool checked, const QString &label, int x, int width, int y,
                      int size);
    bool InSelButton(QMouseEvent *e, int x, int y, int size) const;
    bool IsOverlapping(const QRectF &r) const;
    void AddOccupied(const QRectF &r);

    // No text is drawn below this many device pixels (0: no floor), so a
    // small plot stays readable; the views size their boxes by the two
    // measures below to make room for it.
    double minPixels = 9;
    double floorPointSize(QPainter *p) const;
    // The height of a box that holds one line at the floor size, and the
    // width a text takes at that size.
    double minTextHeight(QPainter *p);
    double minTextWidth(QPainter *p, const QString &text);
    // A select button's side that holds its label at the floor size.
    int minButtonSize(QPainter *p);
    // The smallest pixel size drawn since the last reset (0: none yet).
    void resetSmallest() { smallest = 0; }
    double smallestPixels() const { return smallest; }
    // With `keepDrawn` on, the boxes the texts took and the squares of the
    // select buttons (with their label cells) drawn since the last reset.
    struct Drawn
    {
        QRectF box;
        QString text;
    };
    bool keepDrawn = false;
    QList<Drawn> drawnTexts;
    QList<QRectF> drawnButtons;
    void resetDrawn()
    {
        drawnTexts.clear();
        drawnButtons.clear();
    }

    QList<QRectF> occupied;
    const QColor borderColor{0, 220, 220};
    const QColor checkedFill{170, 255, 170};
    const QColor uncheckedFill{140, 180, 140};
    const QColor textColor{0, 0, 0};

private:
    QFont floored(QPainter *p, const QFont &f) const;
    QRectF measureAtFloor(QPainter *p, const QString &text);
    int floorDpi = -1;
    double floorPixels = -1, floorHeight = 0;
    // The head of the floor measures' keys and what it was made of.
    QString floorHead;
    int floorHeadDpi = -1;
    double floorHeadPixels = -1;
    void setTruncatedSize(QPainter *p, QFont &f, double s) const;
    void noteDrawn(QPainter *p);
    double smallest = 0;
    static QRectF measuringRect(const QRectF &r);
    static double sizeRatio(const QRectF &b, const QRectF &r);
    // The box of a text at 10 points in the measuring rectangle, laid out
    // once per text, alignment and device resolution: a graph redrawn for
    // every point prints the same labels again and again.
    QRectF measure10(QPainter *p, const QRectF &r, int align, const QString &text);
    QHash<QString, QRectF> measured;
    // Texts laid out once, by device resolution, font and text: a table
    // for each font in use.
    bool drawStatic(QPainter *p, const QRectF &r, int align, const QString &text, QRectF &took);
    struct StaticTexts
    {
        int dpi = 0;
        QFont font;
        QHash<QString, QStaticText> texts;
        // Numbers, which change from paint to paint, are not laid out.
        NumberGlyphs numbers;
    };
    std::vector<StaticTexts> statics;
    size_t lastStatics = 0;
    // The head of the last key and what it was made of; whether the
    // digits of that font all take one width.
    QString keyHead;
    bool tabularDigits = false;
    int headDpiX = 0, headDpiY = 0;
    QFont headFont;
};

#endif
