// The file-dialog family and directory groups.
#include "core/FDGroup.h"
#include "core/SelectDirDialog.h"
#include "core/SelectImgDialog.h"
#include "core/SelectLoadFileDialog.h"
#include "core/SelectSaveFileDialog.h"

#include <QtTest>

class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void modes();
    void groupFollowsDirectory();
    void groupFollowsHighlightedFile();
    void groupMembers();
    void deletedMember();

private:
    // Created anew by init() before each test function and deleted by cleanup() after it; deleting
    // it also removes the directories and files made beneath it.
    QTemporaryDir *tmp = nullptr;
    QString oldCwd;
    // Canonical paths of the two subdirectories. A temporary directory may be reached through a
    // symbolic link, so the tests compare canonical paths on both sides.
    QString a, b;
};

void TestFileDialogs::init()
{
    oldCwd = QDir::currentPath();
    tmp = new QTemporaryDir;
    QVERIFY(tmp->isValid());
    // The current directory belongs to the whole process, so the old one is saved first. The
    // relative mkpath() calls below depend on this change.
    QDir::setCurrent(tmp->path());
    QVERIFY(QDir().mkpath("a"));
    QVERIFY(QDir().mkpath("b"));
    a = QDir(tmp->filePath("a")).canonicalPath();
    b = QDir(tmp->filePath("b")).canonicalPath();
}

void TestFileDialogs::cleanup()
{
    // Leave the temporary directory before deleting it, since some platforms refuse to remove the
    // current directory of a running process.
    QDir::setCurrent(oldCwd);
    delete tmp;
}

void TestFileDialogs::modes()
{
    const QStringList text = {"Text Files (*.txt *.dat *)", "Any Files (* *.*)"};
    SelectLoadFileDialog load("Load it");
    QCOMPARE(load.windowTitle(), QString("Load it"));
    QVERIFY(load.testOption(QFileDialog::DontUseNativeDialog));
    QVERIFY(!load.isModal());
    QCOMPARE(load.fileMode(), QFileDialog::ExistingFiles);
    QCOMPARE(load.acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(load.nameFilters(), text);

    SelectSaveFileDialog save;
    QCOMPARE(save.windowTitle(), QString());
    QCOMPARE(save.fileMode(), QFileDialog::AnyFile);
    QCOMPARE(save.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(save.nameFilters(), text);

    SelectImgDialog img;
    QCOMPARE(img.fileMode(), QFileDialog::ExistingFiles);
    QCOMPARE(img.acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(img.nameFilters().size(), 2);
    for (const char *pattern : {"*.dat", "*.img", "*.tif", "*.tiff", "*.2dp"})
        QVERIFY(img.nameFilters()[0].contains(pattern));
    QCOMPARE(img.nameFilters()[1], text[1]);

    // Declared before the dialog so that the dialog is destroyed first. In the other order the
    // parent would try to delete a child that lives on the stack.
    QWidget owner;
    SelectDirDialog dir("Dir", &owner);
    QCOMPARE(dir.parentWidget(), &owner);
    QCOMPARE(dir.fileMode(), QFileDialog::Directory);
    QVERIFY(dir.testOption(QFileDialog::DontUseNativeDialog));
}

void TestFileDialogs::groupFollowsDirectory()
{
    FDGroup group(nullptr);
    SelectSaveFileDialog save;
    SelectLoadFileDialog load;
    save.setDirectory(a);
    load.setDirectory(a);
    group.addADialog(&save);
    group.addADialog(&load);

    // Emitting the signal by hand stands for the user's navigation. It does not move the sender
    // itself, so save still being in a shows that the group left it alone.
    emit save.directoryEntered(b);
    QCOMPARE(QDir(load.directory()).canonicalPath(), b);
    // The sender is not set again.
    QCOMPARE(QDir(save.directory()).canonicalPath(), a);
}

void TestFileDialogs::groupFollowsHighlightedFile()
{
    QFile f(b + "/x.dat");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    FDGroup group(nullptr);
    SelectLoadFileDialog one, two, three;
    for (QFileDialog *d : {static_cast<QFileDialog *>(&one), static_cast<QFileDialog *>(&two),
                           static_cast<QFileDialog *>(&three)}) {
        d->setDirectory(a);
        group.addADialog(d);
    }
    // The highlighted path names a file and contains "..". The other members must end up in the
    // directory that holds the file, which resolves to b.
    emit two.currentChanged(tmp->path() + "/a/../b/x.dat");
    QCOMPARE(QDir(one.directory()).canonicalPath(), b);
    QCOMPARE(QDir(three.directory()).canonicalPath(), b);
    QCOMPARE(QDir(two.directory()).canonicalPath(), a);
}

void TestFileDialogs::groupMembers()
{
    FDGroup group(nullptr);
    SelectSaveFileDialog save;
    group.addADialog(&save);
    // Adding the same dialog twice must leave one entry.
    group.addADialog(&save);
    QCOMPARE(group.members().size(), 1);
    save.setDirectory(a);
    emit save.directoryEntered(b); // a group of one: nothing to move
    QCOMPARE(QDir(save.directory()).canonicalPath(), a);
}

void TestFileDialogs::deletedMember()
{
    FDGroup group(nullptr);
    SelectSaveFileDialog save;
    // On the heap so that it can be destroyed while the group still lists it. The signal sent
    // afterwards would reach a dangling pointer if the entry stayed, and the member count must
    // drop from 2 to 1.
    auto *load = new SelectLoadFileDialog;
    group.addADialog(load);
    group.addADialog(&save);
    delete load;
    emit save.directoryEntered(b);
    QCOMPARE(group.members().size(), 1);
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
