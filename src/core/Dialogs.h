#ifndef DIALOGS_H
#define DIALOGS_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class Dialog0;

// Keeps the one place where every long-lived dialog and message box opens,
// and the list of those dialogs; moves them all when the place changes.
class Dialogs : public QObject
{
    Q_OBJECT

public:
    explicit Dialogs(QObject *parent = nullptr);
    ~Dialogs() override;

    // The program's one keeper, made on first use and deleted with the
    // application.
    static Dialogs *global();

    void addDialog(QWidget *dialog);

    bool isPosSet() const { return posSet; }
    int posX() const { return x; }
    int posY() const { return y; }
    Dialog0 *pilotDialog() const;
    // The registered dialogs that still exist, in registration order.
    QList<QWidget *> registered() const;

public slots:
    void setXY(int x, int y);
    void newDialog0();
    void show();

signals:
    void newPos(int x, int y);

private:
    bool posSet = false;
    int x = 0;
    int y = 0;
    QPointer<Dialog0> pilot;
    // Guarded pointers: a dialog deleted elsewhere drops out of the list.
    QList<QPointer<QWidget>> dialogs;
};

#endif
