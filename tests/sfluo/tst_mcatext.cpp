// MCA files read as bytes give what a text stream over the same file
// gives, odd lines, line ends and fields included; the numbers of MCA
// files are written and read as Qt writes and reads them.
#include "core/NumberText.h"
#include "sfluo/MCAText.h"
#include "sfluo/aMCASet.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The header in mcaText spells these two values out as text, so a change here needs the same
// change there.
constexpr int Chs = 2, Len = 6;

// The text of a small file: its header, then the rows given.
QByteArray mcaText(const QByteArray &rows, const QByteArray &roi = "3")
{
    // The reading cases depend on this exact spelling: one of them replaces "Length   : 6" and
    // another cuts the text at a byte count.
    QByteArray t = "# Velmar MCA Ver. 1 test\n# 24/01/02 03:04:05\n"
                   "# Sensor ID    : S021\n# Ring Current : 449.94\n# I0           : 12345.5\n"
                   "# I0 Energy    : 8.979\n# Mono. Deg.   : 12.72\n# MCA Length   : 6\n# MCA Channels : 2\n"
                   "## Channel Status Length RealTime LiveTime ICR ROI-Start ROI-End\n";
    // The caller's roi goes in unchecked as the ROI-Start field, which lets a case put stray bytes
    // or a very long text into a header line. Both channels get the same one.
    for (int c = 0; c < Chs; c++)
        t += "# MCA Ch Info  : " + QByteArray::number(c) + "\t1\t6\t10.5\t9.75\t1234.5\t" + roi + "\t4\n";
    t += "## Selected elements list\n# Sel. Elems.  : 1\n# A Element    : 0Cu-Ka1 8.04778\n\n";
    return t + rows;
}

// Energies and counts are passed as text, not numbers, so that malformed or out-of-range fields
// can be written. A case that only concerns channel 0 leaves channel 1 at 1.5 and 7.
QByteArray row(int j, const QByteArray &e0, const QByteArray &n0, const QByteArray &e1 = "1.5",
               const QByteArray &n1 = "7")
{
    return QByteArray::number(j) + "\t" + e0 + "\t" + n0 + "\t" + e1 + "\t" + n1 + "\n";
}

// One well-formed row per pixel: pixel 2, for instance, has energy 0.0369 and count 102 in channel
// 0.
QByteArray plainRows()
{
    QByteArray r;
    for (int j = 0; j < Len; j++)
        r += row(j, QByteArray::number(0.0123 * (j + 1), 'g', 6), QByteArray::number(100 + j));
    return r;
}

// Unlike ==, this tells 0.0 from -0.0. Two NaNs compare equal only if their bits agree, so a
// caller that accepts any NaN must test for it separately.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Everything a read gives, as text, so that a difference shows itself.
QString contents(const aMCASet &s, bool ok)
{
    // With 17 significant digits two different finite doubles give different texts. The error is
    // taken from after its first ": ", so the file-specific prefix does not count as a difference.
    QString t = QString("ok %1 valid %2 filled %3 len %4 chs %5 ring %6 I0 %7 elements [%8] error [%9]\n")
                    .arg(ok)
                    .arg(s.valid)
                    .arg(s.filled)
                    .arg(s.length)
                    .arg(s.chs)
                    .arg(s.ringCurrent, 0, 'g', 17)
                    .arg(s.I0, 0, 'g', 17)
                    .arg(s.elements.join('|'))
                    .arg(s.lastError.section(": ", 1));
    for (int c = 0; c < s.chs; c++) {
        const MCAHead &h = s.heads.at(c);
        t += QString("ch %1: %2 %3 %4 %5 %6 %7 [%8] [%9]\n")
                 .arg(c)
                 .arg(h.ch)
                 .arg(h.status)
                 .arg(h.length)
                 .arg(h.realTime, 0, 'g', 17)
                 .arg(h.liveTime, 0, 'g', 17)
                 .arg(h.ICR, 0, 'g', 17)
                 .arg(s.roiStart.at(c), s.roiEnd.at(c));
        const aCH &ch = s.channel(c);
        // The pointers are tested before each access, so a channel without arrays adds no rows,
        // and a set that has them differs visibly from one that has not.
        for (int j = 0; ch.energy && ch.counts && j < s.length; j++) {
            const double e = ch.energy[j];
            // Energies are shown as 16 hex digits of their bit pattern, which keeps -0 apart from
            // 0 and shows even a last-bit difference.
            quint64 bits;
            std::memcpy(&bits, &e, 8);
            t += QString("  %1 %2 %3\n").arg(j).arg(bits, 16, 16, QChar('0')).arg(ch.counts[j]);
        }
    }
    return t;
}

} // namespace

class TestMCAText : public QObject
{
    Q_OBJECT

private slots:
    void bytesReadAsTheStreamReads_data();
    void bytesReadAsTheStreamReads();
    void numbersWritten_data();
    void numbersWritten();
    void numbersWrittenSweep();
    void fieldsRead_data();
    void fieldsRead();
    void fieldsReadSweep();
};

void TestMCAText::bytesReadAsTheStreamReads_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray plain = mcaText(plainRows());
    const int maxLine = aMCASet::MaxLine;
    QTest::newRow("plain") << plain;
    QTest::newRow("CR LF") << QByteArray(plain).replace("\n", "\r\n");
    QTest::newRow("lone CRs in rows and keys") << mcaText(row(0, "1.\r5", "1\r2") + "1\t2\r\t3\t4\t5\n", "\r3");
    // The last row repeats pixel 2, is one field short and ends without a newline.
    QTest::newRow("no line end at the end") << mcaText(plainRows() + "2\t9\t9\t9");
    // 1e400 is too large for a double and 1e-400 too small, while 1e-310 can still be held as a
    // subnormal number.
    QTest::newRow("odd energies")
        << mcaText(row(0, "+1.5", "1") + row(1, ".5", "2") + row(2, "5.", "3") + row(3, "1e400", "4", "-1e400")
                   + row(4, "1e-310", "5", "1e-400") + row(5, "nan", "6", "inf"));
    QTest::newRow("more odd energies")
        << mcaText(row(0, "-0", "1", "0x10") + row(1, "1,5", "2", "00.5") + row(2, "1e", "3", "1E3")
                   + row(3, "0.12345678901234567890123456789012345678901", "4", "-.5")
                   + row(4, "1.5e+3", "5", "12345678901234567890") + row(5, "٣", "6"));
    // 4294967295 is the largest 32-bit unsigned value and 4294967296 is one past it; the remaining
    // fields try signs, leading zeros, a fraction and a trailing letter.
    QTest::newRow("odd counts")
        << mcaText(row(0, "1", "4294967295", "1", "4294967296") + row(1, "1", "-1", "1", "+7")
                   + row(2, "1", "007", "1", "-0") + row(3, "1", "99999999999", "1", "1.0")
                   + row(4, "1", "0000000000012", "1", "12a"));
    // The pixel column itself is odd here: signed, zero-padded, fractional, too large for 32 bits,
    // negative. The final row has a valid pixel but lacks its fifth field.
    QTest::newRow("odd pixels") << mcaText("-0\t1\t2\t3\t4\n+1\t1\t2\t3\t4\n0003\t1\t2\t3\t4\n2.0\t1\t2\t3\t4\n"
                                           "99999999999\t1\t2\t3\t4\n-1\t1\t2\t3\t4\n4\t1\t2\t3\n");
    // The last piece contains a zero byte, so its length of 11 is given explicitly; built from the
    // bare literal, the array would end at that byte.
    QTest::newRow("blanks of every kind") << mcaText("  3 \v1\f2\t\t3  4  5 6\n\n \t \n1\x01\t2\t3\t4\t5\n"
                                                     + QByteArray("2\t1\0\t2\t3\t4\n", 11));
    QTest::newRow("more rows than pixels") << mcaText(plainRows() + plainRows() + plainRows() + plainRows() + plainRows());
    const QByteArray pad(maxLine, ' ');
    // Row 1 stays just within the bound, at MaxLine - 3 bytes before its newline. Rows 2 and 3 are
    // MaxLine + 9 long: in row 2 only blanks lie past the bound, in row 3 the last two fields do.
    QTest::newRow("rows cut at the line bound")
        << mcaText(row(0, "1", "2") + "1\t1\t2" + QByteArray(maxLine - 12, ' ') + "\t3\t4\n"
                   + "2\t1\t2\t3\t4" + pad + "\n" + "3\t1\t2" + pad + "\t3\t4\n" + row(4, "5", "6"));
    for (int extra : {-1, 0, 1, 2, maxLine + 3, 2 * maxLine + 2}) {
        QByteArray longRoi(maxLine - 30 + extra, 'r');
        QTest::newRow(qPrintable(QString("a key line of the bound %1").arg(extra)))
            << mcaText(plainRows(), longRoi);
        // The nine bytes of fields plus the padding make the row exactly maxLine + extra bytes
        // long, not counting its line end.
        QByteArray longRow = "1\t2\t3\t4\t5" + QByteArray(maxLine - 9 + extra, ' ');
        // The long row comes three times: before a normal row, after one, and at the end of the
        // file without a newline. A reader that loses its place after a cut would spoil the row
        // that follows.
        QTest::newRow(qPrintable(QString("a row of the bound %1").arg(extra)))
            << mcaText(longRow + "\n" + row(2, "1", "2") + longRow + "\n" + longRow);
    }
    QTest::newRow("a long line of CR LF ends")
        << QByteArray(mcaText(plainRows() + "1\t2\t3\t4" + QByteArray(maxLine, '\t') + "\n" + row(3, "9", "9")))
               .replace("\n", "\r\n");
    QTest::newRow("not ASCII") << mcaText(plainRows(), "3 \xc2\xb5m");
    // The bytes 0xFF and 0xFE cannot occur in valid UTF-8, so both ways of reading have to replace
    // them alike.
    QTest::newRow("not UTF-8") << mcaText(plainRows(), "3\xff\xfe");
    QTest::newRow("old format") << QByteArray("# Velmar MCA Data\n# Ring Current : 400.5\n"
                                              "# I0           : 12\n# ch 1 len 6 x y z\n")
                                       + plainRows();
    QTest::newRow("header only") << mcaText(QByteArray());
    // 120 bytes end four characters into the "# I0 Energy" line, before the length and the number
    // of channels have been given.
    QTest::newRow("cut inside the header") << mcaText(plainRows()).left(120);
    // The blank after the # is missing from the first line.
    QTest::newRow("no MCA file") << QByteArray("#Velmar MCA Ver. 1\n") + plainRows();
    QTest::newRow("empty") << QByteArray();
    // The search text must match mcaText blank for blank; otherwise nothing is replaced and this
    // case merely repeats the plain one.
    QTest::newRow("a shape refused") << QByteArray(mcaText(plainRows())).replace("Length   : 6", "Length   : 0x6");
}

// The file read with aMCASet::load (as bytes) and through a text stream
// over the same file opened in text mode, into fresh sets and into sets
// of an earlier read.
void TestMCAText::bytesReadAsTheStreamReads()
{
    QFETCH(QByteArray, text);
    QTemporaryDir dir;
    const QString path = dir.filePath("set.mca");
    {
        // The inner block closes the file, which flushes it, before either reader opens the path.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(text), text.size());
    }
    const QString earlier = dir.filePath("earlier.mca");
    {
        QFile f(earlier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The earlier file fills only pixels 0 and 5, with values the cases do not share, so
        // anything left over from it shows up in the comparison.
        f.write(mcaText(row(0, "7", "70") + row(5, "8", "80")));
    }
    for (bool fresh : {true, false}) {
        aMCASet bytes, stream;
        if (!fresh) {
            QVERIFY(bytes.load(earlier) && stream.load(earlier));
        }
        const bool okBytes = bytes.load(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&f);
        const bool okStream = stream.read(in);
        if (!okStream && !stream.lastError.isEmpty())
            stream.lastError = "x: " + stream.lastError;
        QCOMPARE(contents(bytes, okBytes), contents(stream, okStream));
    }
}

void TestMCAText::numbersWritten_data()
{
    QTest::addColumn<double>("v");
    // Many values sit where six digits round or the notation changes: 999999.4 gives 999999, but
    // 999999.5 rounds up to 1e+06. Zero of either sign, the smallest subnormal, the largest
    // double, infinities and NaN are included.
    const double values[] = {0.0, -0.0, 1, -1, 0.1, 1e-5, 1.5e-5, 0.0001, 0.00012345678, 123456, 123456.5, 123457.5,
                             -123456.5, 1234565.0, 999999.5, 999999.4, 9.999995e-5, 9.9999949e-5, 12345.25,
                             12345.75, 0.5, 2.5e-300, 5e-324, 1.7976931348623157e308, 1e21, 1e100, 449.94,
                             1234567.0, 4e9, 0.0123456 * 7, 10.25, 1e6, 1e-4, 9.5367431640625e-7,
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::nan("")};
    for (double v : values)
        QTest::newRow(qPrintable(QString::number(v, 'g', 17))) << v;
}

void TestMCAText::numbersWritten()
{
    QFETCH(double, v);
    char buf[MCAText::MaxNumber];
    // putG6 returns the position after its last character, so the length comes from the pointer
    // difference and no terminating zero is needed.
    QCOMPARE(QByteArray(buf, MCAText::putG6(buf, v) - buf), QString::number(v, 'g', 6).toLatin1());
}

// Random values of every size, values at rounding ties, whole numbers.
void TestMCAText::numbersWrittenSweep()
{
    // The fixed seed gives the same values in each run, so a reported difference can be
    // reproduced.
    QRandomGenerator rng(20240102);
    char buf[MCAText::MaxNumber];
    int differ = 0;
    QString first;
    const auto check = [&](double v) {
        const QByteArray mine(buf, MCAText::putG6(buf, v) - buf);
        const QByteArray qt = QString::number(v, 'g', 6).toLatin1();
        // The counter is touched only on a mismatch, and its old value is zero just once, so the
        // text of the first difference is kept while the rest are counted.
        if (mine != qt && differ++ == 0)
            first = QString("%1: %2 for %3").arg(v, 0, 'g', 17).arg(QString::fromLatin1(mine), QString::fromLatin1(qt));
    };
    for (int i = 0; i < 100000; i++) {
        // Random bit patterns reach the whole range of exponents, subnormals, infinities and NaNs
        // included.
        quint64 bits = rng.generate64();
        double v;
        std::memcpy(&v, &bits, 8);
        check(v);
        // Sizes from about 2^-41 to 2^60, with the sign alternating from one round to the next.
        check(std::ldexp(rng.generateDouble() + 0.5, int(rng.bounded(-40, 60))) * (i % 2 ? 1 : -1));
        // A six-digit whole number plus a half is an exact tie at six digits: 123456.5 lies midway
        // between 123456 and 123457.
        check(double(rng.bounded(100000, 1000000)) + 0.5);
        check(std::ldexp(double(rng.bounded(1000000, 10000000)) / 2, -int(rng.bounded(0, 30))));
        check(double(rng.generate()));
    }
    QVERIFY2(differ == 0, qPrintable(QString("%1 differ, first %2").arg(differ).arg(first)));
}

void TestMCAText::fieldsRead_data()
{
    QTest::addColumn<QByteArray>("field");
    // Both integer ranges are tried at their edges: 2147483648 is one too many for a signed 32-bit
    // value but fits an unsigned one. The empty field gets a row name of its own.
    for (const char *f : {"0", "7", "-0", "+5", "007", "4294967295", "4294967296", "2147483647", "2147483648",
                          "-2147483648", "-2147483649", "99999999999", "0000000000012", "1.5", ".5", "5.", "-.5",
                          "1e5", "1E5", "1e+05", "1e-310", "1e-400", "1e400", "nan", "inf", "-inf", "0x10", "1,5",
                          "1e", "12a", "", "-", "00.5", "1.5e-3", "12345678901234567890",
                          "0.123456789012345678901234567890123456789012"})
        QTest::newRow(*f ? f : "empty") << QByteArray(f);
}

void TestMCAText::fieldsRead()
{
    QFETCH(QByteArray, field);
    const QString text = QString::fromLatin1(field);
    // Equal bits are required, except that any NaN matches any other NaN.
    QVERIFY(sameBits(MCAText::toDouble(field), text.toDouble()) || (std::isnan(text.toDouble()) && std::isnan(MCAText::toDouble(field))));
    QCOMPARE(MCAText::int32OrZero(field), Int32OrZero(text));
    QCOMPARE(MCAText::uint32OrZero(field), UInt32OrZero(text));
}

// The texts the writer and other programs give for random values.
void TestMCAText::fieldsReadSweep()
{
    QRandomGenerator rng(7);
    int differ = 0;
    QByteArray first;
    for (int i = 0; i < 50000; i++) {
        // The exponents run past both ends of the double range, so some values become zero, of
        // either sign, and some infinite. Every third one is negative.
        const double v = std::ldexp(rng.generateDouble(), int(rng.bounded(-1080, 1030))) * (i % 3 ? 1 : -1);
        for (const char *fmt : {"%.6g", "%.17g", "%e", "%.3f"}) {
            // The longest text is a number near 1.8e308 in %.3f: 309 digits, a point, three
            // decimals, a sign and the end zero make 315 bytes.
            char b[400];
            snprintf(b, sizeof b, fmt, v);
            const QByteArray f(b);
            // Comparing bits is enough here, since the values made above are never NaN.
            if (!sameBits(MCAText::toDouble(f), QString::fromLatin1(f).toDouble()) && differ++ == 0)
                first = f;
        }
    }
    QVERIFY2(differ == 0, first.constData());
}

QTEST_GUILESS_MAIN(TestMCAText)
#include "tst_mcatext.moc"
