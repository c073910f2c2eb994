#ifndef CEYDIALOG_H
#define CEYDIALOG_H

#include <QMessageBox>
#include <QString>

class QCloseEvent;
class QPushButton;
class QTimer;

// A non-modal question that counts down and counts as accepted when
// nobody answers. accept() and reject() are its signals: calling either
// tells the answer without closing the box.
class CEYDialog : public QMessageBox
{
    Q_OBJECT

public:
    explicit CEYDialog(QWidget *parent = nullptr);
    ~CEYDialog() override;

    void setup(int tickMs, const QString &title, const QString &text, const QString &info,
               const QString &countTemplate, const QString &rejectText, const QString &acceptText);
    void startCount(int count);
    // Hidden with no answer (a stop).
    void cancel();
    bool isCounting() const;
    int count() const { return Count; }
    QPushButton *acceptButton() const { return AcceptB; }
    QPushButton *rejectButton() const { return RejectB; }

signals:
    void accept() override;
    void reject() override;

public slots:
    void countDown();
    void acceptedByB();
    void rejectedByB();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void clicked(QAbstractButton *b);

    int Count = 0;
    QTimer *Tick;
    QString CountTemplate;
    QPushButton *AcceptB = nullptr;
    QPushButton *RejectB = nullptr;
};

#endif
