#include "beamline/CEYModes.h"

CEYModes::CEYModes(QObject *parent) : QObject(parent) {}

CEYModes::~CEYModes()
{
    qDeleteAll(list);
}

void CEYModes::addMode(CEYMode *m)
{
    list << m;
}

void CEYModes::selectMode(const QString &name)
{
    Selected = -1;
    for (int i = 0; i < list.size(); i++) {
        if (list[i]->name == name) {
            Selected = i;
            return;
        }
    }
}

CEYMode *CEYModes::current()
{
    return (Selected >= 0 && Selected < list.size()) ? list[Selected] : &defaultMode;
}
