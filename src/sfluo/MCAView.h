#ifndef MCAVIEW_H
#define MCAVIEW_H

#include <QFrame>

class QLayout;
class SetUpSFluo;

// The spectrum view of one fluorescence detector. The spectrum, scales and
// mouse handling come with the detector panel; until then it holds the
// settings the graph tabs give it.
class MCAView : public QFrame
{
    Q_OBJECT

public:
    MCAView(QWidget *parent, SetUpSFluo *panel, QObject *mainWindow);

    SetUpSFluo *ssfluo;
    QObject *mainWindow;
    QLayout *homeLayout = nullptr;
    bool valid = false;
    bool logScale = false;
    bool showElements = false;
    bool showElementsAlways = false;
    bool showElementsEnergy = false;

public slots:
    void setLog(bool f);
    void setShowElements(bool f);
    void setShowElementsAlways(bool f);
    void setShowElementsEnergy(bool f);
};

#endif
