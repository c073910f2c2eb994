// The pixel/energy calibration: the least-squares fit itself, and both
// conversions before and after a table is read, for detectors of several
// channel counts and spectrum lengths.
#include "sfluo/KeV2Pix.h"

#include <QtTest>

class TestKeV2Pix : public QObject
{
    Q_OBJECT

private slots:
    void fitPoly_data();
    void fitPoly();
    void conversions_data();
    void conversions();
    void tableFiles();
    void clampPixel_data();
    void clampPixel();
};

using Doubles = QVector<double>;

void TestKeV2Pix::fitPoly_data()
{
    QTest::addColumn<Doubles>("x");
    QTest::addColumn<Doubles>("y");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Doubles>("c");
    QTest::newRow("line through two points") << Doubles{1, 3} << Doubles{5, 11} << 1 << true
                                             << Doubles{2, 3};
    QTest::newRow("exact quadratic") << Doubles{-2, 0, 1, 4, 7} << Doubles{7, 1, -0.5, 1, 11.5}
                                     << 2 << true << Doubles{1, -2, 0.5};
    QTest::newRow("exact cubic") << Doubles{-1, 0, 1, 2, 3} << Doubles{0, 1, 2, 9, 28} << 3
                                 << true << Doubles{1, 0, 0, 1};
    QTest::newRow("least squares of a scatter") << Doubles{0, 1, 2, 3} << Doubles{0, 1.1, 1.9, 3.2}
                                                << 1 << true << Doubles{-0.01, 1.04};
    QTest::newRow("no points") << Doubles{} << Doubles{} << 1 << false << Doubles{};
    QTest::newRow("all points at one x") << Doubles{2, 2, 2} << Doubles{1, 2, 3} << 1 << false
                                         << Doubles{};
}

void TestKeV2Pix::fitPoly()
{
    QFETCH(Doubles, x);
    QFETCH(Doubles, y);
    QFETCH(int, order);
    QFETCH(bool, ok);
    QFETCH(Doubles, c);
    Doubles got;
    QCOMPARE(KeV2Pix::FitPoly(x, y, order, got), ok);
    if (!ok)
        return;
    QCOMPARE(got.size(), c.size());
    for (int i = 0; i < c.size(); i++)
        QVERIFY2(std::abs(got[i] - c[i]) < 1e-9, qPrintable(QString::number(got[i])));
}

void TestKeV2Pix::conversions_data()
{
    QTest::addColumn<int>("length"); // 0: before any table
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("ch");
    QTest::addColumn<double>("keV");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<int>("pix"); // and back: pix2keV(ch, pix) to three decimals
    QTest::addColumn<double>("keVOfPix"); // NaN: not checked
    QTest::newRow("before a table") << 0 << 0 << 2 << 0 << 10.0 << 1000 << 1000 << 10.0;
    QTest::newRow("7 channels, 12 keV") << 4096 << 7 << 2 << 0 << 12.0 << 1286 << 1286 << 12.001;
    const double any = qQNaN();
    QTest::newRow("7 channels, 23 keV") << 4096 << 7 << 2 << 0 << 23.0 << 2447 << 0 << any;
    QTest::newRow("23 keV beyond 2048 pixels") << 2048 << 7 << 2 << 0 << 23.0 << 2047 << 0 << any;
    QTest::newRow("above the spectrum") << 4096 << 7 << 2 << 0 << 60.0 << 4095 << 0 << any;
    QTest::newRow("negative energy") << 4096 << 7 << 2 << 6 << -3.0 << 0 << 0 << any;
    QTest::newRow("channel outside the table") << 4096 << 7 << 2 << 7 << 50.0 << 5000 << 1286
                                               << 12.86;
    QTest::newRow("negative channel") << 4096 << 7 << 2 << -1 << 0.126 << 12 << -5 << -0.05;
    // Rows of 8 fields are too short for 19 channels: every channel keeps
    // the default scale, clamped to the spectrum.
    QTest::newRow("19 channels keep the default") << 2048 << 19 << 2 << 18 << 12.0 << 1200 << 1286
                                                  << 12.86;
    QTest::newRow("19 channels, clamped") << 2048 << 19 << 2 << 3 << 25.0 << 2047 << 3000 << 30.0;
    // A straight line through the bending table ends above its last row.
    QTest::newRow("order 0 fits a line") << 4096 << 7 << 0 << 0 << 23.0 << 2449 << 0 << any;
}

void TestKeV2Pix::conversions()
{
    QFETCH(int, length);
    QFETCH(int, channels);
    QFETCH(int, order);
    QFETCH(int, ch);
    QFETCH(double, keV);
    QFETCH(int, pixel);
    QFETCH(int, pix);
    QFETCH(double, keVOfPix);
    KeV2Pix k;
    if (length > 0)
        k.MakeUpAB(length, channels, order, "KeV2MCApix.txt");
    QCOMPARE(k.keV2pix(ch, keV), pixel);
    if (!qIsNaN(keVOfPix))
        QCOMPARE(std::round(k.pix2keV(ch, pix) * 1000) / 1000, keVOfPix);
    if (QString(QTest::currentDataTag()).startsWith("order 0"))
        QCOMPARE(k.order(), 1);
}

// A table in the working folder is read before the built-in one; short
// rows, comments, blank lines and CRLF ends; an unreadable name, or a
// table without a row for the channel count, keeps the default scale and
// says which file (and why).
void TestKeV2Pix::tableFiles()
{
    const QString dir = VELMAR_TEST_DIR "/calibration/";
    KeV2Pix k;
    k.MakeUpAB(4096, 2, 1, dir + "crlf-two-channels.txt");
    QVERIFY(k.failedFile().isEmpty());
    QVERIFY(k.noRowFile().isEmpty());
    QCOMPARE(k.keV2pix(0, 12.0), 1200);
    QCOMPARE(k.keV2pix(1, 12.0), 1215);
    QCOMPARE(k.pix2keV(1, 2430), 24.0);

    k.MakeUpAB(4096, 2, 1, dir + "too-few-columns.txt");
    QCOMPARE(k.noRowFile(), dir + "too-few-columns.txt");
    QCOMPARE(k.keV2pix(0, 12.5), 1250);
    QCOMPARE(k.pix2keV(1, 1234), 12.34);
    k.MakeUpAB(4096, 1, 1, dir + "too-few-columns.txt");
    QVERIFY(k.noRowFile().isEmpty());

    // The built-in table has rows for 7 channels, not for 19.
    k.MakeUpAB(2048, 19, 2, "KeV2MCApix.txt");
    QCOMPARE(k.noRowFile(), QString(":KeV2MCApix.txt"));
    QVERIFY(k.failedFile().isEmpty());
    QCOMPARE(k.keV2pix(18, 12.0), 1200);
    k.MakeUpAB(2048, 7, 2, "KeV2MCApix.txt");
    QVERIFY(k.noRowFile().isEmpty());

    // The working folder's table of the built-in name wins.
    QTemporaryDir work;
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(work.path());
    QFile own("KeV2MCApix.txt");
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("10 500\n20 1000\n");
    own.close();
    k.MakeUpAB(4096, 1, 1, "KeV2MCApix.txt");
    QDir::setCurrent(cwd);
    QCOMPARE(k.keV2pix(0, 30.0), 1500);

    k.MakeUpAB(4096, 7, 2, "NoSuchTable.txt");
    QCOMPARE(k.failedFile(), QString(":NoSuchTable.txt"));
    QCOMPARE(k.failedReason(), QString("it does not exist"));
    QVERIFY(k.noRowFile().isEmpty());
    QCOMPARE(k.keV2pix(0, 12.0), 1200);
    QCOMPARE(k.channels(), 7);
}

void TestKeV2Pix::clampPixel_data()
{
    QTest::addColumn<int>("pix");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("clamped");
    QTest::newRow("inside") << 100 << 2048 << 100;
    QTest::newRow("last") << 2047 << 2048 << 2047;
    QTest::newRow("beyond a shorter spectrum") << 2447 << 2048 << 2047;
    QTest::newRow("uncalibrated channel, far out") << 5000 << 4096 << 4095;
    QTest::newRow("negative") << -3 << 2048 << 0;
    QTest::newRow("empty spectrum") << 10 << 0 << 0;
}

void TestKeV2Pix::clampPixel()
{
    QFETCH(int, pix);
    QFETCH(int, length);
    QFETCH(int, clamped);
    QCOMPARE(KeV2Pix::clampPixel(pix, length), clamped);
}

QTEST_GUILESS_MAIN(TestKeV2Pix)
#include "tst_kev2pix.moc"
