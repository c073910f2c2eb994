#ifndef MCAVIEW_H
#define MCAVIEW_H

#include <QFrame>

#include <vector>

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

    // Sets the spectrum length and gives the count array (zeros) that the
    // panel fills and the view draws.
    int *MakeUpMCABuf(int length);
    int MCALength = 0;

    SetUpSFluo *ssfluo;
    QObject *mainWindow;
    QLayout *homeLayout = nullptr;
    bool valid = false;
    bool logScale = false;
    bool showElements = false;
    bool showElementsAlways = false;
    bool showElementsEnergy = false;

private:
    std::vector<int> mcaCounts;

public slots:
    void setLog(bool f);
    void setShowElements(bool f);
    void setShowElementsAlways(bool f);
    void setShowElementsEnergy(bool f);
};

#endif
