/*
 * Keeps the geometry and visibility of windows in the settings store and pulls stray windows back
 * onto a screen. Saving and restoring share the organisation and application names, the group and
 * the key names, which must stay the same on both sides for a saved state to be found again.
 */
#include "core/WindowState.h"

#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <QSettings>
#include <QSize>
#include <QWidget>

#include <algorithm>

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
    if (window)
        window->setVisible(RestoreWindowGeometry(window, group, popUp));
}

bool RestoreWindowGeometry(QWidget *window, QString group, bool *popUp)
{
    if (!window)
        return false;
    QSettings settings(Organisation, Application);
    settings.beginGroup(group);
    // A group with no saved values gives a 400 by 400 window at (200, 200), reported as visible
    // and with the flag true.
    window->resize(settings.value("size", QSize(400, 400)).toSize());
    window->move(settings.value("pos", QPoint(200, 200)).toPoint());
    const bool flag = settings.value("popUp", true).toBool();
    if (popUp)
        *popUp = flag;
    return settings.value("visible", true).toBool();
}

bool HasWindowState(QString group)
{
    QSettings settings(Organisation, Application);
    return settings.childGroups().contains(group);
}

void KeepOnScreen(QWidget *window)
{
    if (!window)
        return;
    const QRect frame = window->frameGeometry();
    QScreen *best = nullptr;
    qint64 most = 0;
    for (QScreen *s : QGuiApplication::screens()) {
        const QRect a = s->availableGeometry();
        if (a.contains(frame))
            return;
        const QRect common = a.intersected(frame);
        // A screen the frame does not touch gives an empty intersection and area 0, so it cannot
        // become the best one. The product is formed in 64 bits.
        const qint64 area = qint64(common.width()) * common.height();
        if (area > most) {
            most = area;
            best = s;
        }
    }
    if (!best)
        best = QGuiApplication::primaryScreen();
    if (!best)
        return;
    const QRect a = best->availableGeometry();
    // The frame's extra width and height; resize() takes the size without the frame, while move()
    // places the frame.
    const int dw = frame.width() - window->width();
    const int dh = frame.height() - window->height();
    // The minimum size wins over the screen's, so the window may still be larger than the
    // available area.
    const int w = std::max(std::min(window->width(), a.width() - dw), window->minimumWidth());
    const int h = std::max(std::min(window->height(), a.height() - dh), window->minimumHeight());
    if (w != window->width() || h != window->height())
        window->resize(w, h);
    // right() is left plus width minus 1, hence the + 1: on an area from 0 to 1919, with w = 800
    // and dw = 10, x is at most 1110. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp requires; an oversized window is put at the left edge.
    const int x = std::clamp(frame.x(), a.left(), std::max(a.left(), a.right() + 1 - w - dw));
    const int y = std::clamp(frame.y(), a.top(), std::max(a.top(), a.bottom() + 1 - h - dh));
    window->move(x, y);
}
