#ifndef TEXTLAYER_H
#define TEXTLAYER_H

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QRectF>
#include <QString>

#include <vector>

class DrawText;

// Texts and select buttons that stay the same from paint to paint. A paint
// notes them as it goes and puts them where they belong in its order; they
// are drawn once into an image of their own and from then on laid from it
// over what lies under them, as long as the same items are noted for the
// same kind of device. Painters that are turned or scaled, and a DrawText
// that notes what it draws, get them drawn as they come.
class TextLayer
{
public:
    // Starts the notes of a paint.
    void clear() { items.clear(); }
    // A text as DrawText::PutText draws it in the pen's colour, and a
    // select button as DrawText::PutSelButton draws it.
    void addText(const QRectF &r, const QFont &f, int align, int fitMode, const QString &text,
                 const QColor &pen);
    void addButton(bool checked, const QString &label, int x, int width, int y, int size);
    // Draws the noted items on p; its pen stays.
    void put(QPainter *p, DrawText &dt);
    // How often the image was drawn.
    int drawings() const { return drawn; }

private:
    struct Item
    {
        bool button = false;
        // A text's box; a button's x, bottom, label width and size.
        QRectF r;
        QFont font;
        int align = 0, fitMode = 0;
        QString text;
        QColor pen;
        bool checked = false;
        bool operator==(const Item &o) const;
    };
    struct Device
    {
        int dpiX = 0, dpiY = 0;
        qreal dpr = 0;
        double minPixels = 0;
        QPainter::RenderHints hints;
        bool operator==(const Device &o) const;
    };
    void drawItems(QPainter *p, DrawText &dt) const;
    // The image of the items over `box`, and the boxes they took.
    QRectF paintInto(const QRect &box, const Device &dev, DrawText &dt);
    bool redraw(const Device &dev, DrawText &dt);
    // The smallest rectangle within r (whole pixels of the layer) holding
    // all the image's pixels that are not clear; none when all are.
    QRect inkIn(const QRect &r, int scale) const;

    QList<Item> items, held;
    Device heldDevice;
    // Whether the held items were drawn into the image, and could be.
    bool tried = false, valid = false;
    QImage image;
    QPoint origin;
    // The rectangles of the image the items cover, none overlapping.
    std::vector<QRect> parts;
    int drawn = 0;
};

#endif
