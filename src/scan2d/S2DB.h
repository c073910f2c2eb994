#ifndef S2DB_H
#define S2DB_H

#include "scan2d/S2DInfo.h"
#include "sfluo/aMCAMap.h"
#include "ui_S2DB.h"
#include "views/OutGen.h"

#include <QFileInfo>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>

class AUnit0;
class QDialog;
class QFileDialog;
class QLayout;
class QPaintDevice;
class QPrinter;
class QTextStream;
class QTimer;
class SelectCh;
class SetUpSFluo;

// The frame in which a 2D-scan map is browsed: the map view with its
// colour bar and Z range, the scan's description and the spectra of every
// point. Pointing at a cell shows its spectrum, pressing asks to move
// there; the map is integrated again over new ROIs; the spectra go to and
// come from one MCA file per point or a map file.
class S2DB : public QFrame
{
    Q_OBJECT

public:
    explicit S2DB(QWidget *parent = nullptr);
    ~S2DB() override;

    // Connects the browser to the main window (by name: the browser does
    // not know the window's class).
    void setMainWindow(QObject *mw);
    // Follows the channel choice of these detector panels.
    void setSFluos(const QList<SetUpSFluo *> &panels);
    // The spectra map of a new scan.
    bool newMCAMap(int nx, int ny, int length, int chs, bool onFile, bool asMapFile, const QString &fname,
                   aMCASet *headerSrc)
    {
        pointEnergies = false;
        return mcaMap.New(nx, ny, length, chs, onFile, asMapFile, fname, headerSrc);
    }
    void startLoadMCAs(bool onFile, bool asMapFile, const QString &mapFile, aMCASet *header);
    void startLoadAMap();
    void startSaveMCAs(QString fname);
    // The folder that a save to fname writes its per-point files into,
    // and those of its files that exist already.
    static QString mcaSaveFolder(const QString &fname);
    QStringList existingMCAFiles(const QString &fname) const;
    // Where the three file dialogs open (the working folder unless set).
    void setDialogDir(const QString &dir);
    void FullDump(int index, QTextStream *out);
    void FullRestore(int index, const QString &line);
    // The panel whose detector is the map's sensor, else null.
    SetUpSFluo *sensorPanel() const;
    // The map grid of the scan: cells, plus one border per row in the
    // continuous modes.
    int mapNx() const;
    int mapNy() const;

    Ui::S2DB *ui;
    QObject *mainWindow = nullptr;
    bool sfluosConnected = false;
    QList<SetUpSFluo *> sfluos;
    QFileDialog *mcaDirDialog = nullptr;
    QFileDialog *mapFileDialog = nullptr;
    QString mcaDir;
    QString mapFileName;
    aMCAMap mcaMap;
    QFileDialog *saveDialog = nullptr;
    S2DInfo s2dInfo;
    QTimer *loadTimer = nullptr;
    QList<QFileInfo> mcaFiles;
    bool loadBusy = false;
    QTimer *saveTimer = nullptr;
    QStringList saveNames;
    bool saveBusy = false;
    QPointer<QDialog> popUpDialog;
    bool isFullScreen = false;
    bool isPoppedUp = false;
    QLayout *homeLayout = nullptr;
    QString saveBase;
    QString dialogDir;
    OutGen outGen;
    // The map being integrated again, row by row between ticks.
    bool reCalcRunning() const { return job.running; }
    // Files of the last load and save that could not be used or written.
    int skippedFiles = 0;
    int failedWrites = 0;

public slots:
    void newZZ(QString max, QString min);
    void print(QPrinter *p);
    void newInputZmax();
    void newInputZmin();
    void LoadMCAs(QString fname);
    void LoadAMap(QString fname);
    void ShowInfoAtNewPosition(int ix, int iy);
    void ShowIntMCA();
    void ReCalcMap(QList<QString> *RS, QList<QString> *RE, SelectCh *SelChs);
    void loadNextMap();
    void saveNextMap();
    void PopUp();
    void fullScreen();
    void askedSetMCACh(int ch);
    void newCBar(int i);
    void outPut(QPaintDevice *p, QList<bool> flags, int width, int height);

signals:
    void askToGetNewMCAView(S2DB *s2db, AUnit0 *as);
    void askToGetNewMCAView2(S2DB *s2db, AUnit0 *as);
    void ShowMCASpectrum(S2DInfo *s2di, aMCASet *set1, aMCASet *set2);
    void ShowMessage(QString msg, int time);
    void Save2DData(QString fname);
    void LogMsg(QString msg);
    // A re-integration is in the view.
    void reCalcDone();

private:
    // One channel's ROI window: in keV, and as the pixels of the present
    // calibration when they form one run.
    struct Window
    {
        int ch = 0;
        double s = 0, e = 0;
        bool run = false;
        int j0 = 0, j1 = -1;
        double e0 = 0, e1 = 0, before = 0, after = 0; // calibration at and beside the run's ends
    };
    struct ReCalcJob
    {
        bool running = false;
        QVector<Window> windows;
        int row = 0;
        int nx = 0, ny = 0;
        QVector<double> values; // per cell; NaN: not measured, infinity: no value now
        // Per window, when the map's points share one energy scale: whether
        // its stored energies are the calibration's (-1: not looked at yet).
        QVector<signed char> sameEnergies;
    } job;
    // Some point's energies came from its own file: each point's are
    // compared. A map a scan wrote or a map file holds one scale.
    bool pointEnergies = false;
    QTimer *reCalcTimer = nullptr;
    void reCalcRows();
    double integral(int ix, int iy);
    double channelSum(aCH &ch, const Window &w, signed char *same);
    int energiesMatch(aCH &ch, const Window &w);

    // The point a per-point file name gives: its last two "-" fields.
    static bool pointOfName(const QString &base, int &ix, int &iy);
    bool loadOne(const QFileInfo &f);
    void saveOne(const QString &name);
    QStringList pointFileBases(const QString &base) const;
};

#endif
