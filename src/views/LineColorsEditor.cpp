/*
 * Shows the widgets of a borrowed colour list in a grid and saves or loads the colours as a
 * tab-separated text file. One file dialog serves both directions, and a flag set when it is
 * opened decides what the chosen name is used for. The list is not owned: its widgets are lent to
 * this window and handed back before another list is shown or the window goes away.
 */
#include "views/LineColorsEditor.h"

#include "core/LazyFileDialog.h"
#include "core/TextItems.h"
#include "views/LineColor.h"
#include "views/LineColors.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QSaveFile>
#include <QTextStream>

const QString LineColorsEditor::FileHead = "# Velmar Line Colors";

LineColorsEditor::LineColorsEditor(QWidget *parent)
    : QFrame(parent)
    , fdialog(new LazyFileDialog([] {
        auto *d = new QFileDialog;
        d->setNameFilters({"*.cfg", "*, *.*"});
        return d;
    }))
{
    setupUi(this);
    fdialog->selectFile("lineColors.cfg");
    connect(Save, &QPushButton::clicked, this, &LineColorsEditor::showSave);
    connect(Load, &QPushButton::clicked, this, &LineColorsEditor::showLoad);
    connect(fdialog, &LazyFileDialog::fileSelected, this, &LineColorsEditor::fileSelected);
}

// The entries' widgets belong to their entries, not to this window.
LineColorsEditor::~LineColorsEditor()
{
    // Adding the widgets to the layout made them children of this window, whose destructor would
    // otherwise delete them although they are members of their entries.
    DetachLineColors();
    delete fdialog;
}

void LineColorsEditor::showSave()
{
    // Both buttons end in fileSelected, which has only this flag to tell them apart.
    forSave = true;
    fdialog->dialog()->setFileMode(QFileDialog::AnyFile);
    fdialog->dialog()->setAcceptMode(QFileDialog::AcceptSave);
    fdialog->show();
}

void LineColorsEditor::showLoad()
{
    forSave = false;
    fdialog->dialog()->setFileMode(QFileDialog::ExistingFile);
    fdialog->dialog()->setAcceptMode(QFileDialog::AcceptOpen);
    fdialog->show();
}

void LineColorsEditor::fileSelected(QString fname)
{
    if (forSave)
        save(fname);
    else
        load(fname);
}

// The list must stay alive until it is detached, since detaching goes through its entries again. A
// null list just empties the window.
void LineColorsEditor::SetLineColors(LineColors *lc)
{
    DetachLineColors();
    lcs = lc;
    if (!lcs)
        return;
    for (int i = 0; i < lcs->entries.size(); i++) {
        LineColor *e = lcs->entries[i];
        // Each entry takes three neighbouring grid cells, for number, button and swatch, and the
        // rows are filled from left to right.
        const int row = i / columns;
        const int c = i % columns;
        e->label.setText(QString::number(i + 1));
        Layout->addWidget(&e->label, row, 3 * c);
        Layout->addWidget(&e->button, row, 3 * c + 1);
        Layout->addWidget(&e->swatch, row, 3 * c + 2);
    }
}

void LineColorsEditor::DetachLineColors()
{
    if (!lcs)
        return;
    for (LineColor *e : std::as_const(lcs->entries)) {
        for (QWidget *w : {static_cast<QWidget *>(&e->label), static_cast<QWidget *>(&e->button),
                           static_cast<QWidget *>(&e->swatch)}) {
            Layout->removeWidget(w);
            w->hide();
            // Without a parent the widget would be a window of its own, so it is hidden first.
            w->setParent(nullptr);
        }
    }
    lcs = nullptr;
}

// Written whole to a temporary file that replaces the old one, so that a
// failed write leaves the previous colours in place.
void LineColorsEditor::save(QString fname)
{
    if (!lcs)
        return;
    QSaveFile f(fname);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qDebug().noquote() << "Can't open Color Save File" << fname;
        emit dbgout0("Can't open Color Save File " + fname);
        return;
    }
    QTextStream out(&f);
    out << FileHead << "\n";
    for (int i = 0; i < lcs->entries.size(); i++) {
        const QColor c = lcs->entries[i]->color;
        // The index in the file counts from 0, while the label in the window counts from 1.
        out << "Color" << "\t" << i << "\t" << c.red() << "\t" << c.green() << "\t" << c.blue()
            << "\n";
    }
    // Text still held by the stream has to reach the file before commit puts it in place.
    out.flush();
    if (!f.commit()) {
        qDebug().noquote() << "Can't open Color Save File" << fname;
        emit dbgout0("Can't open Color Save File " + fname);
    }
}

void LineColorsEditor::load(QString fname)
{
    if (!lcs)
        return;
    // A colour file is a few lines: anything else (a device, a file without
    // line ends, a huge one) is not read.
    constexpr qint64 SizeMax = 1 << 20;
    constexpr qint64 LineMax = 4096;
    QFile f(fname);
    if (!QFileInfo(fname).isFile() || QFileInfo(fname).size() > SizeMax
        || !f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << "Can't open Color Save File" << fname;
        emit dbgout0("Can't open Color Save File " + fname);
        return;
    }
    auto readLine = [&f] {
        // A line longer than the limit comes back in pieces, each handled as a line of its own.
        QString l = QString::fromUtf8(f.readLine(LineMax));
        while (l.endsWith('\n') || l.endsWith('\r'))
            l.chop(1);
        return l;
    };
    const QString head = readLine();
    // Only the beginning has to match; a file with another head changes no colour.
    if (head.left(FileHead.size()) != FileHead)
        return;
    while (!f.atEnd()) {
        QString rest = readLine();
        QString key, idx, r, g, b;
        rest = TakeItem(rest, key);
        rest = TakeItem(rest, idx);
        rest = TakeItem(rest, r);
        rest = TakeItem(rest, g);
        rest = TakeItem(rest, b);
        if (key.toUpper() != "COLOR")
            continue;
        const int i = idx.toInt();
        const int rv = r.toInt();
        const int gv = g.toInt();
        const int bv = b.toInt();
        // Entries the file does not name keep their colours.
        if (i < 0 || i >= lcs->entries.size())
            continue;
        LineColor *e = lcs->entries[i];
        auto in255 = [](int v) { return v >= 0 && v <= 255; };
        // One component out of range, such as 300, makes the whole colour invalid instead of being
        // clamped.
        e->color = (in255(rv) && in255(gv) && in255(bv)) ? QColor(rv, gv, bv) : QColor();
        // The colour was stored directly, so the signal is needed to repaint the button and
        // swatch.
        emit e->newColor();
    }
}
