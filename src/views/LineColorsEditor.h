#ifndef LINECOLORSEDITOR_H
#define LINECOLORSEDITOR_H

#include "ui_LineColorsEditor.h"

#include <QFrame>

class LineColors;
class LazyFileDialog;

// The window that edits one list of line colours and saves it to, or
// loads it from, a line-colour file.
class LineColorsEditor : public QFrame, public Ui_LineColorsEditor
{
    Q_OBJECT

public:
    explicit LineColorsEditor(QWidget *parent = nullptr);
    ~LineColorsEditor() override;

    void SetLineColors(LineColors *lc);
    void DetachLineColors();
    LineColors *lineColors() const { return lcs; }

    static const QString FileHead;

public slots:
    void showSave();
    void showLoad();
    void fileSelected(QString fname);
    void save(QString fname);
    void load(QString fname);

signals:
    void dbgout0(QString msg);

private:
    bool forSave = false;
    LazyFileDialog *fdialog;
    LineColors *lcs = nullptr;
    int columns = 10;
};

#endif
