#include "core/WindowState.h"

#include <QPoint>
#include <QSettings>
#include <QSize>
#include <QWidget>

namespace {
const char *const Organisation = "KivraSR Qorn";
const char *const Application = "Velmar";
} // namespace

void SaveWindowState(QWidget *window, QString group, bool popUp)
{
    if (!window)
        return;
    QSettings settings(Organisation, Application);
    settings.beginGroup(group);
    settings.setValue("size", window->size());
    settings.setValue("pos", window->pos());
    settings.setValue("visible", window->isVisible());
    settings.setValue("popUp", popUp);
    settings.endGroup();
}

void RestoreWindowState(QWidget *window, QString group, bool *popUp)
{
    if (!window)
        return;
    QSettings settings(Organisation, Application);
    settings.beginGroup(group);
    window->resize(settings.value("size", QSize(400, 400)).toSize());
    window->move(settings.value("pos", QPoint(200, 200)).toPoint());
    window->setVisible(settings.value("visible", true).toBool());
    const bool flag = settings.value("popUp", true).toBool();
    if (popUp)
        *popUp = flag;
    settings.endGroup();
}
