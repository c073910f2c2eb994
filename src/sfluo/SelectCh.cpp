#include "sfluo/SelectCh.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
const char *ActiveStyle = "background-color: #f0f0d0";
const char *InactiveStyle = "";
} // namespace

SelectCh::SelectCh(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("SelectCh");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
}

void SelectCh::setChannels(int n)
{
    qDeleteAll(usedButtons);
    usedButtons.clear();
    for (int i = 0; i < n; i++) {
        auto *b = new QPushButton(QString::number(i), this);
        b->setCheckable(true);
        b->setChecked(false);
        b->setStyleSheet(ActiveStyle);
        b->setToolTip(tr("Active"));
        connect(b, &QPushButton::clicked, this, &SelectCh::clicked);
        layout()->addWidget(b);
        usedButtons << b;
    }
}

bool SelectCh::isSelected(int ch) const
{
    return ch >= 0 && ch < usedButtons.size() && !usedButtons[ch]->isChecked();
}

void SelectCh::setSelected(int ch, bool f)
{
    if (ch < 0 || ch >= usedButtons.size())
        return;
    usedButtons[ch]->setChecked(!f);
    setState(ch);
}

void SelectCh::setState(int ch)
{
    for (int i = 0; i < usedButtons.size(); i++) {
        QPushButton *b = usedButtons[i];
        if (singleSelection) {
            b->setChecked(i != ch);
        } else if (i != ch) {
            continue;
        }
        const bool active = !b->isChecked();
        b->setStyleSheet(active ? ActiveStyle : InactiveStyle);
        b->setToolTip(active ? tr("Active") : tr("Inactive"));
        if (i == ch) {
            if (singleSelection)
                emit selectedSingleCh(ch);
            else
                emit selectedACh(ch, active);
        }
    }
}

void SelectCh::clicked()
{
    const int i = usedButtons.indexOf(qobject_cast<QPushButton *>(sender()));
    if (i >= 0)
        setState(i);
}
