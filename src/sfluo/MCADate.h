#ifndef MCADATE_H
#define MCADATE_H

#include <QString>

#include <memory>

// The time a set's spectra were measured, as its file writes it: a text
// of the form "yy/MM/dd hh:mm:ss" is kept as its twelve digits in eight
// bytes, any other text as it is.
class MCADate
{
public:
    MCADate() = default;
    MCADate(const MCADate &o);
    MCADate(MCADate &&) noexcept = default;
    MCADate &operator=(const MCADate &o);
    MCADate &operator=(MCADate &&) noexcept = default;
    ~MCADate();

    MCADate &operator=(const QString &text);
    bool isEmpty() const { return digits == 0 && (!other || other->isEmpty()); }
    QString toString() const;

private:
    // Four bits a digit, with a marker bit above them; 0: no such text.
    quint64 digits = 0;
    std::unique_ptr<QString> other;
};

#endif
