#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;

namespace jxc {

// The system's scroll-bar colour as the program paints it: the ground of the title strips'
// stone and the back colour of a window designed on it.
extern const QColor ScrollBarGrey;

// The light grey stone picture behind both title strips (1175 × 100), made once.
const QImage &stoneTexture();

// The title strip of the master-file and trade document windows: a centred bold title and, at
// the right, "№:" followed by the number of the document shown.
class UCGraphview : public QWidget {
    Q_OBJECT
public:
    explicit UCGraphview(QWidget *parent = nullptr);

    QString Str_Label1() const { return m_title; }
    void setStr_Label1(const QString &title);
    QString DH() const { return m_number; }
    void setDH(const QString &number);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_title;
    QString m_number;
    int m_numberLeft = 0; // fixed at each resize; a longer number grows to the right
};

// The title strip of the report, statement and ranking windows: an embossed italic title at the
// left, a small caption (Str_Label2) and, at the right, the date range or record count.
class UCGraphStone : public QWidget {
    Q_OBJECT
public:
    explicit UCGraphStone(QWidget *parent = nullptr);

    QString Str_Label1() const { return m_title; }
    void setStr_Label1(const QString &title);
    QString Str_Label2() const { return m_label2; }
    void setStr_Label2(const QString &text);
    QString Str_Label3() const { return m_label3; }
    void setStr_Label3(const QString &text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_label2;
    QString m_label3;
};

// The record counter "第     张 共计        张" of the windows driven by the record bar.
class UCShowPage : public QWidget {
    Q_OBJECT
public:
    explicit UCShowPage(QWidget *parent = nullptr);

    int UPageCur() const;
    void setUPageCur(int number);
    int UPageSum() const;
    void setUPageSum(int number);

    QLabel *LabelPageCur() const { return m_cur; }
    QLabel *LabelPageSum() const { return m_sum; }

private:
    void layoutCaption();

    QLabel *m_lead;
    QLabel *m_cur;
    QLabel *m_middle;
    QLabel *m_sum;
    QLabel *m_tail;
};

} // namespace jxc
