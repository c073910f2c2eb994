#ifndef DATA_H
#define DATA_H

#include "datafiles/DataTypeTables.h"
#include "scan2d/S2DInfo.h"
#include "sfluo/aMCASet.h"
#include "ui_Data.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "views/ViewCTRL.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QVector>

#include <memory>

class MCAView;
class QColorDialog;
class LazyFileDialog;
class QPushButton;
class QTextStream;
class S2DB;
class S2DView;
class SetUpSFluo;
class TYView;
class XYView;

// One stored-data viewer frame of the Read Data page: picks a file, tells
// its kind by its head line, asks the main window for a view of that kind
// and reads the file into it. Its colour strips show the curves' colours.
class Data : public QFrame, public Ui::Data
{
    Q_OBJECT

public:
    explicit Data(QWidget *parent = nullptr);
    ~Data() override;

    // Points the file dialog at a new data root.
    void setDataRoot(const QString &dir);

    // Larger maps are not shown: the points as the 2D page counts them,
    // the columns times the second axis's points (its rows are one more).
    static constexpr qint64 MaxMapPoints = 1000000;
    // The map a header describes can be shown: it has points, no more than
    // the bound, and the file holds at least one of them.
    static bool mapShown(const S2DInfo &info);
    static bool mapFileHasPoints(const QString &f);

    QString uid;
    int selColorNo = 0;
    QColor selColor{0, 0, 0};
    LazyFileDialog *fileDialog = nullptr;
    // Made on first use: ten viewers need not build ten at start.
    QColorDialog *colorDialog = nullptr;
    QColorDialog *colorChooser();
    QList<QPushButton *> colorButtons;
    D_TYPE dType = D_NONE;
    QString fname;
    ViewCTRL *holder = nullptr;
    QPointer<XYView> scanView;
    QPointer<TYView> monView;
    QPointer<MCAView> mcaView;
    QPointer<S2DView> s2dView;
    QPointer<S2DB> s2db;
    S2DInfo s2di;
    int firstLine = 0;
    int recolorLines = 0;
    bool mcaLoaded = false;
    int mcaCh = 0;
    quint32 *mcaBuf = nullptr;
    // Made anew for each file read.
    std::unique_ptr<aMCASet> mcaSet;
    // The panel whose channel choice the MCA tab follows.
    QPointer<SetUpSFluo> linkedPanel;

public slots:
    void ShowFName(QString fname);
    void StartToShowData();
    void Save2DData(QString fname);
    void SetColor(int i, QColor selcolor);
    void callCSDialog();
    void newColorSelected(QColor c);
    void SelectedNewMCACh(int ch);
    void GotCurrentView(QWidget *view);
    void GotNewView(ViewCTRL *viewC, QVector<AMotor *> motors, QVector<ASensor *> sensors);

signals:
    void AskToGetNewView(D_TYPE dType, QString dir, QString uid);
    void showMessage(QString msg, int time);
    void GiveMeCurrentView();

private:
    D_TYPE CheckFileType(const QString &f);
    void GetSensorID(const QString &f);
    void notAvailable(const QString &msg);
    // Why the file chosen last is not drawn, shown under the file's row;
    // hidden when empty.
    void setNote(const QString &why);
    bool ReadScanData(QTextStream &in, const QVector<AMotor *> &motors, const QVector<ASensor *> &sensors);
    bool ReadMonData(QTextStream &in, const QVector<ASensor *> &sensors);
    void ReadMCAData(QTextStream &in);
    bool Read2DData(QTextStream &in, const QVector<AMotor *> &motors, const QVector<ASensor *> &sensors,
                    const QString &baseName, const QString &path);
    void showMCACh(int ch);
};

#endif
