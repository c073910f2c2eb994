// The MCA file of one spectrum set, from a fixture set, compared with a
// stored file (its date masked; VELMAR_WRITE_EXPECTED=1 writes it).
#include "sfluo/aMCAMap.h"
#include "sfluo/aMCASet.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Fills a set by hand, saves it to a temporary folder and checks the text against the stored copy;
// a second test checks point lookup in an in-memory map, where points start without spectra.
class TestMCAFile : public QObject
{
    Q_OBJECT

private slots:
    void fixtureSet();
    void mapPoints();
};

void TestMCAFile::fixtureSet()
{
    aMCASet s;
    s.setSize(3, 2);
    for (int c = 0; c < 2; c++) {
        aCH &ch = s.channel(c);
        // The arrays are written directly below, so they must exist first.
        ch.ensure();
        for (int j = 0; j < 3; j++) {
            ch.energy[j] = 0.01 * (j + 1) + c * 1e-5;
            // Channel 1, pixel 2 gets 4000000000 + 14 + 1 = 4000000015, which fits quint32 but
            // would overflow a signed 32-bit int.
            ch.counts[j] = 4000000000u + 7 * j + c;
        }
        s.heads.set(c, MCAHead{c, 1, 3, 10.5 + c, 9.75, 1234567.0});
        s.roiStart[c] = QString::number(1 + c);
        s.roiEnd[c] = "2";
    }
    s.elements = {"Cu-Ka1 8.04778", "Fe-Ka1 6.40384"};
    s.ringCurrent = 449.94;
    s.I0 = 123456.5;
    s.I0Energy = 8.979;
    s.monoDeg = 12.72;
    QTemporaryDir dir;
    QVERIFY(s.save(dir.filePath("0000(0)"), "measured while XAFS measurement", "S021", true));
    QFile f(dir.filePath("0000(0)"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(f.readAll());
    // The multiline option lets ^ and $ match at each line, so the date line is found inside the
    // text.
    text.replace(QRegularExpression("^# \\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$",
                                    QRegularExpression::MultilineOption),
                 "# <date>");
    const QString path = VELMAR_TEST_DIR "/expected/fixture.mca";
    QFile e(path);
    // This mode returns before the comparison and the failed-save check, so a run with it set
    // verifies neither.
    if (qEnvironmentVariableIsSet("VELMAR_WRITE_EXPECTED")) {
        QVERIFY(e.open(QIODevice::WriteOnly));
        e.write(text.toUtf8());
        return;
    }
    QVERIFY(e.open(QIODevice::ReadOnly));
    QCOMPARE(text, QString::fromUtf8(e.readAll()));
    // A file that cannot be written says so.
    QVERIFY(!s.save(dir.filePath("no/such/dir/x"), "", "", true));
}

void TestMCAFile::mapPoints()
{
    aMCAMap m;
    m.New(4, 2, 16, 3);
    QVERIFY(m.aPoint(3, 1));
    // Points are numbered row by row: 1 * 4 + 3 = 7.
    QCOMPARE(m.aPoint(3, 1)->pointNo, 7);
    QVERIFY(!m.aPoint(4, 0) && !m.aPoint(0, 2) && !m.aPoint(-1, 0));
    QVERIFY(!m.aPoint(0, 0)->valid);
    // Spectra take memory only when a point is filled.
    QVERIFY(!m.aPoint(1, 0)->channel(0).counts);
}

QTEST_GUILESS_MAIN(TestMCAFile)
#include "tst_mcafile.moc"
