#include "stars/StarsSV2.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>

namespace {
const char *const HistoryFile = "SSVHistory.dat";

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet("background-color: #eeffee");
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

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

StarsSV2::StarsSV2()
    : StarsSVA(new QComboBox(this))
    , StarsSVP(new QComboBox(this))
    , SSStat(new QLabel(this))
    , ReConnect(new QPushButton(this))
{
    setObjectName("StarsSV2");
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    resize(438, 34);
    StarsSVA->setObjectName("StarsSVA");
    StarsSVP->setObjectName("StarsSVP");
    SSStat->setObjectName("SSStat");
    ReConnect->setObjectName("ReConnect");
    for (QComboBox *c : {StarsSVA, StarsSVP}) {
        c->setEditable(true);
        c->setStyleSheet("background-color: rgb(255, 255, 255);");
    }
    SSStat->setFrameShape(QFrame::StyledPanel);
    SSStat->setAlignment(Qt::AlignCenter);
    ReConnect->setText(tr("ReConnect"));

    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(1);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->addWidget(caption(tr("Stars Server Address "), this), 0, 0);
    grid->addWidget(StarsSVA, 0, 1);
    grid->addWidget(caption(tr("Port No."), this), 0, 2);
    grid->addWidget(StarsSVP, 0, 3);
    grid->addWidget(SSStat, 0, 4);
    grid->addWidget(ReConnect, 0, 5);

    StarsSVA->addItem("localhost");
    StarsSVP->addItem("6057");
    connect(StarsSVA, &QComboBox::currentTextChanged, this, &StarsSV2::SSVNewAddress);
    connect(StarsSVP, &QComboBox::currentTextChanged, this, &StarsSV2::SSVNewPort);
    connect(ReConnect, &QPushButton::clicked, this, &StarsSV2::AskReConnect);
    ReadSSVHistory();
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
        if (fs[0] == "A:")
            selectItem(StarsSVA, fs[1]);
        else if (fs[0] == "P:")
            selectItem(StarsSVP, fs[1]);
    }
    f.close();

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
