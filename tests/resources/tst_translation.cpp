/*
 * Checks the Japanese texts in two independent ways: one lookup through the catalogue loaded from
 * the resources, then a walk over every entry of the .ts source, found relative to
 * VELMAR_TEST_DIR.
 */
#include <QtTest>
#include <QTranslator>
#include <QXmlStreamReader>

// The Japanese catalogue is built into the resources and complete.
class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    void catalogueLoads();
    void everyTextHasARendering();
};

void TestTranslation::catalogueLoads()
{
    QTranslator tr;
    QVERIFY(tr.load(":VelmarMsg_ja_JP"));
    const QString ja = tr.translate("Stars", "Cannot open [%1.key]");
    QVERIFY(!ja.isEmpty());
    QVERIFY(ja != "Cannot open [%1.key]");
    QVERIFY(ja.contains("%1"));
}

void TestTranslation::everyTextHasARendering()
{
    QFile f(VELMAR_TEST_DIR "/../../src/resources/i18n/VelmarMsg_ja_JP.ts");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QString context, source;
    QStringList missing;
    int messages = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            ++messages;
            // The attributes must be read before readElementText, which moves the reader on to the
            // end tag, where there are none.
            const bool unfinished = xml.attributes().value("type") == u"unfinished";
            const bool obsolete = xml.attributes().value("type") == u"vanished"
                || xml.attributes().value("type") == u"obsolete";
            // Plural entries hold their texts in child elements, which the default mode would
            // report as an error.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!obsolete && (unfinished || text.isEmpty()))
                missing << context + ": " + source;
            // Placeholders must survive the rendering.
            for (int n = 1; n <= 9; ++n) {
                // Only the inner %1 is replaced and the first percent sign stays: n = 3 gives
                // "%3".
                const QString ph = QString("%%1").arg(n);
                if (!obsolete && !unfinished && source.contains(ph) && !text.contains(ph))
                    missing << context + ": " + source + " (loses " + ph + ")";
            }
        }
    }
    // A parse error also ends the loop, so entries after it would go unchecked unnoticed.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(messages > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
}

QTEST_GUILESS_MAIN(TestTranslation)
#include "tst_translation.moc"
