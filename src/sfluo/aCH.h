#ifndef ACH_H
#define ACH_H

#include <QObject>

#include <memory>

class QFile;

// One detector channel's spectrum: the energy (keV) and the counts of each
// pixel. Kept in memory, its arrays made when it is first filled; paging
// to a backing file comes with the 2D maps.
class aCH : public QObject
{
    Q_OBJECT

public:
    aCH() = default;

    void setup(int length, bool onFile = false, QFile *file = nullptr, qint64 offset = 0);
    void load() {}
    void save() {}
    void release() {}
    void clear();
    // Makes the arrays (zeros) when there are none yet.
    void ensure();

    QFile *file = nullptr;
    qint64 offset = 0;
    bool onFile = false;
    int length = 0;
    std::unique_ptr<double[]> energy;
    std::unique_ptr<quint32[]> counts;
};

#endif
