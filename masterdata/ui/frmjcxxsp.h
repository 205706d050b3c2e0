#pragma once

#include "masterdata/goodsfile.h"

#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace jxc {

struct AppState;
class ComBoXz;
class RecordBarWidget;
class UCGraphview;
class UCShowPage;

// The goods file "产品档案": one goods item at a time through the record bar, with unit and
// brand from their lookup combos, the two prices, bar code, note and a picture. The rules live
// in GoodsFile; this window lays out the boxes and moves their texts.
class FrmJcxxSp : public QWidget {
    Q_OBJECT
public:
    explicit FrmJcxxSp(AppState &app, QWidget *parent = nullptr);

    GoodsFile &file() { return *m_file; }
    ASDConFrmB &bar() const;

    // The open-file dialog of 插入图片; tests replace it. An empty text means cancelled.
    std::function<QString(QWidget *parent, const QString &lastChoice)> choosePicture;

    UCGraphview *UCGraphview1 = nullptr;
    RecordBarWidget *ASDConFrmB1 = nullptr;
    UCShowPage *UCShowPage1 = nullptr;
    QCheckBox *ChkOld = nullptr;
    QLineEdit *Text1 = nullptr;       // 货品编号
    QLineEdit *Text7 = nullptr;       // 货品名称
    QLineEdit *Text2 = nullptr;       // 条码
    ComBoXz *ComBoXz1 = nullptr;      // 单位
    ComBoXz *ComBoXz4 = nullptr;      // 品牌
    QLineEdit *Text11 = nullptr;      // 价格1
    QLineEdit *Text12 = nullptr;      // 价格2
    QPlainTextEdit *Text10 = nullptr; // 备注
    QLabel *Picture3 = nullptr;
    QLabel *PicPath = nullptr;
    QPushButton *Command1[3] = {}; // 插入图片, 删除图片, 全屏

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showForm();
    void ShowPhoto();
    void setEditing(bool editing);
    void print();
    void insertPicture();
    void fullScreen();

    AppState &m_app;
    GoodsFile *m_file = nullptr;
    QString m_lastPicture; // the last file chosen in this window, where the dialog opens
};

} // namespace jxc
