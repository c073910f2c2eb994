#ifndef CEYMODES_H
#define CEYMODES_H

#include "beamline/CEYMode.h"

#include <QList>
#include <QObject>
#include <QString>

// The electron-yield modes and how their switching asks the user.
class CEYModes : public QObject
{
    Q_OBJECT

public:
    explicit CEYModes(QObject *parent = nullptr);
    ~CEYModes() override;

    void addMode(CEYMode *m);
    const QList<CEYMode *> &modes() const { return list; }
    // Selects the first mode of that name; none when no mode has it.
    void selectMode(const QString &name);
    int selected() const { return Selected; }
    // A change of high voltage or gas flow still pending; switching them
    // comes with the electron-yield control.
    bool isWaiting() const { return false; }
    void heFlowOff() {}
    void hvOff() {}
    void heFlowOn() {}
    void hvOn() {}
    // The selected mode, or the default record when none is.
    CEYMode *current();

    bool useTheControl = true;
    bool askOnAction = true;
    double onQuestionTime = 0; // s; 0: no countdown
    double offQuestionTime = 0;

private:
    QList<CEYMode *> list;
    int Selected = -1;
    CEYMode defaultMode;
};

#endif
