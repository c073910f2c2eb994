/*
 * Shows one record unit in a row of widgets and carries changes both ways. The unit's signals
 * update the status colour and the answer, while finished edits go out as noticeNewCmd and
 * noticeNewTimeoutSec. The unit may be null, or be deleted while the row lives.
 */
#include "beamline/ShowRecord.h"

#include "units/AUnitRecord.h"

const char *ShowRecord::AskingStyle = "background-color: rgb(255, 192, 192);";
const char *ShowRecord::IdleStyle = "background-color: rgb(211, 255, 241);";

ShowRecord::ShowRecord(AUnitRecord *r, QWidget *parent)
    : QFrame(parent)
    , rec(r)
{
    setupUi(this);
    if (r) {
        // The present state is copied first, because the signals report only later changes.
        Name->setText(r->Name);
        Driver->setText(r->Driver);
        Ch->setText(r->Ch);
        Cmd->setText(r->RecordCmd);
        showAsking(r->isAsking);
        Ans->setText(r->RecordedValue);
        showTimeout();
        connect(r, &AUnitRecord::changedIsAsking, this, &ShowRecord::showAsking);
        connect(r, &AUnitRecord::valueRecorded, this, &ShowRecord::newAnsVal);
        connect(Clear, &QPushButton::clicked, r, &AUnitRecord::clearAsking);
        connect(this, &ShowRecord::noticeNewCmd, r, &AUnitRecord::setRecordCmd);
        connect(this, &ShowRecord::noticeNewTimeoutSec, r, &AUnitRecord::setTimeoutSec);
    } else {
        showAsking(false);
    }
    connect(Cmd, &QLineEdit::editingFinished, this, &ShowRecord::newCmd);
    connect(TimeoutSec, &QLineEdit::editingFinished, this, &ShowRecord::newTimeoutSec);
}

void ShowRecord::showAsking(bool asking)
{
    Status->setStyleSheet(asking ? AskingStyle : IdleStyle);
}

void ShowRecord::newAnsVal(QString ansVal)
{
    Ans->setText(ansVal);
}

void ShowRecord::newCmd()
{
    emit noticeNewCmd(Cmd->text());
}

void ShowRecord::newTimeoutSec()
{
    bool ok = false;
    const double sec = TimeoutSec->text().trimmed().toDouble(&ok);
    if (!ok || !qIsFinite(sec)) {
        showTimeout();
        return;
    }
    emit noticeNewTimeoutSec(sec);
    // Read back from the unit, so the field shows the time-out it holds and not the typed text.
    showTimeout();
}

void ShowRecord::showTimeout()
{
    // 1500 ms is shown as 1.5, in the fewest digits that read back as the same number.
    if (rec)
        TimeoutSec->setText(
            QString::number(rec->TimeoutMs / 1000.0, 'g', QLocale::FloatingPointShortest));
}
