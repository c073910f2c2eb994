/*
 * Keeps the server address and port in two combo boxes whose choices survive a restart through a
 * plain history file. The constructor fills the boxes from that file and takes the result as
 * already applied. Later edits and restored texts stay in the boxes until a press of ReConnect
 * compares them with the applied pair, sends the changed ones out as signals and then asks for the
 * reconnection. While the running check reports true, that last step waits for a Yes in a message
 * box.
 */
#include "stars/StarsSV2.h"

#include "core/KeyLine.h"
#include "core/WidgetHelpers.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>

namespace {
const char *const HistoryFile = "SSVHistory.dat";
// FullDump writes these keys and FullRestore matches them character by character, padding
// included, so changing even one space makes settings dumped earlier go unrecognised.
const QString AddressKey = "Stars Server Address                        : ";
const QString PortKey = "Stars Server Port                           : ";

// Makes the item current, adding it first when the combo lacks it.
void selectItem(QComboBox *c, const QString &text)
{
    int i = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) {
        c->addItem(text);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}
} // namespace

StarsSV2::StarsSV2(QWidget *parent)
    : QFrame(parent)
{
    setupUi(this);
    StarsSVA->addItem("localhost");
    StarsSVP->addItem("6057");
    connect(ReConnect, &QPushButton::clicked, this, &StarsSV2::askReConnect);
    ReadSSVHistory();
    // Taken after the history is read, so the texts loaded from it count as applied and the first
    // ReConnect sends only what was edited since.
    appliedAddress = SSVAddress();
    appliedPort = SSVPort();

    ReConnectBox = new QMessageBox(QMessageBox::Warning, tr("ReConnect"),
                                   tr("A measurement, scan or monitor is running. Reconnecting "
                                      "to the server cuts every device off. Reconnect anyway?"),
                                   QMessageBox::Yes | QMessageBox::No);
    ReConnectBox->setDefaultButton(QMessageBox::No);
    ReConnectBox->setWindowModality(Qt::WindowModal);
    // askReConnect returns once the box is shown; the answer arrives here, and anything but Yes
    // leaves the edited texts waiting in the boxes.
    connect(ReConnectBox, &QMessageBox::finished, this, [this](int r) {
        if (r == QMessageBox::Yes)
            applyAndReConnect();
    });
}

StarsSV2::~StarsSV2()
{
    // The box was created without a parent, so no other object deletes it.
    delete ReConnectBox;
}

QString StarsSV2::SSVAddress() const
{
    return StarsSVA->currentText();
}

QString StarsSV2::SSVPort() const
{
    return StarsSVP->currentText();
}

void StarsSV2::ReadSSVHistory()
{
    QFile f(HistoryFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList fs = in.readLine().simplified().split(' ', Qt::SkipEmptyParts);
        if (fs.size() < 2)
            continue;
        // Each line makes its item current, so the last A: and the last P: line decide what is
        // selected.
        if (fs[0] == "A:")
            selectItem(StarsSVA, fs[1]);
        else if (fs[0] == "P:")
            selectItem(StarsSVP, fs[1]);
    }
    f.close();

    // Rewriting drops the repeats that RecordSSVHistory appends. The current text follows the list
    // once more so that it wins at the next read: with items localhost, a, b and a current, the
    // file gets localhost, a, b, a.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream out(&f);
    for (int i = 0; i < StarsSVA->count(); i++)
        out << "A: " << StarsSVA->itemText(i) << "\n";
    out << "A: " << StarsSVA->currentText() << "\n";
    for (int i = 0; i < StarsSVP->count(); i++)
        out << "P: " << StarsSVP->itemText(i) << "\n";
    out << "P: " << StarsSVP->currentText() << "\n";
}

void StarsSV2::RecordSSVHistory(const QString &IP, int port)
{
    QFile f(HistoryFile);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&f);
    out << "A: " << IP << "\n"
        << "P: " << port << "\n";
}

void StarsSV2::askReConnect()
{
    // With no check set, running is empty and must not be called; the reconnection then goes ahead
    // without a question.
    if (running && running()) {
        ShowInFront(ReConnectBox);
        return;
    }
    applyAndReConnect();
}

// The texts that differ from the last ones applied go to the client, then
// the reconnection.
void StarsSV2::applyAndReConnect()
{
    // Changed texts go out before AskReConnect so that a directly connected client has them when
    // it reconnects. If only the port went from 6057 to 6058, SSVNewPort and AskReConnect are
    // emitted.
    if (SSVAddress() != appliedAddress) {
        appliedAddress = SSVAddress();
        emit SSVNewAddress(appliedAddress);
    }
    if (SSVPort() != appliedPort) {
        appliedPort = SSVPort();
        emit SSVNewPort(appliedPort);
    }
    emit AskReConnect();
}

void StarsSV2::FullDump(QTextStream &out)
{
    WriteKeyLine(out, AddressKey, StarsSVA->currentText());
    WriteKeyLine(out, PortKey, StarsSVP->currentText());
}

// A restored server is shown and logged; it is used at the next ReConnect.
void StarsSV2::FullRestore(const QString &line)
{
    if (line.startsWith(AddressKey)) {
        const QString a = line.mid(AddressKey.size()).trimmed();
        // appliedAddress stays as it was, which is how applyAndReConnect later notices the
        // restored text.
        StarsSVA->setCurrentText(a);
        emit LogMsg(tr("Restored server address [%1]; it is used at the next ReConnect.").arg(a));
    } else if (line.startsWith(PortKey)) {
        const QString p = line.mid(PortKey.size()).trimmed();
        StarsSVP->setCurrentText(p);
        emit LogMsg(tr("Restored server port [%1]; it is used at the next ReConnect.").arg(p));
    }
}
