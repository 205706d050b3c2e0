// The program's message boxes: one whose window is deleted while it is shown goes with the
// window and comes back with nothing chosen, and the program goes on; otherwise each answers as
// the operator chose.
#include "controls/ui/msgbox.h"
#include "core/ui/messagebox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

struct BoxCase {
    const char *name;
    // Shows the box over `parent`; true for an answer that would go on with a step.
    std::function<bool(QWidget *parent)> show;
};

const BoxCase boxCases[] = {
    {.name = "message",
     .show =
         [](QWidget *parent) {
             showMessage(parent, u"日期不存在：2026/11/31"_s, MessageIcon::Exclamation);
             return false;
         }},
    {.name = "OK or cancel", .show = [](QWidget *parent) { return askOkCancel(parent, u"是否添加新记录"_s); }},
    {.name = "yes or no",
     .show =
         [](QWidget *parent) {
             MessageBox box(QMessageBox::NoIcon, QString(), u"是否月结？"_s, QMessageBox::Yes | QMessageBox::No,
                            parent);
             box->setDefaultButton(QMessageBox::Yes);
             return box.exec() == QMessageBox::Yes;
         }},
    {.name = "own buttons",
     .show =
         [](QWidget *parent) {
             MessageBox box(QMessageBox::Warning, QString(), u"本机没有安装打印机，不能打印。"_s, QMessageBox::NoButton,
                            parent);
             QPushButton *pdf = box->addButton(u"输出为 PDF 文件"_s, QMessageBox::ActionRole);
             box->setDefaultButton(box->addButton(u"确定"_s, QMessageBox::AcceptRole));
             box.exec();
             return box.clickedButton() == pdf;
         }},
};

TEST(MessageBoxes, AWindowDeletedUnderItsMessageTakesTheBoxAlong)
{
    for (const BoxCase &c : boxCases) {
        auto *window = new QWidget;
        auto *box = new QLineEdit(window);
        window->show();
        QPointer<QWidget> alive(window);
        // The window goes while its message is shown, as a window closed while its message was
        // due goes inside the box's own event loop.
        bool shown = false;
        QTimer deleter;
        QObject::connect(&deleter, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() && alive) {
                shown = true;
                delete alive.data();
            }
        });
        deleter.start(10);
        const bool goesOn = c.show(box);
        EXPECT_TRUE(shown) << c.name;
        EXPECT_TRUE(alive.isNull()) << c.name;
        EXPECT_FALSE(goesOn) << c.name;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.name;
    }
}

TEST(MessageBoxes, AnswerAsChosen)
{
    struct Answer {
        const char *name;
        QMessageBox::StandardButtons buttons;
        int key;
        QMessageBox::StandardButton expected;
    };
    const Answer answers[] = {
        {"Enter on OK", QMessageBox::Ok, Qt::Key_Return, QMessageBox::Ok},
        {"Escape on OK alone", QMessageBox::Ok, Qt::Key_Escape, QMessageBox::Ok},
        {"Escape on OK and cancel", QMessageBox::Ok | QMessageBox::Cancel, Qt::Key_Escape, QMessageBox::Cancel},
        {"Enter on yes and no", QMessageBox::Yes | QMessageBox::No, Qt::Key_Return, QMessageBox::Yes},
    };
    for (const Answer &a : answers) {
        QWidget window;
        window.show();
        MessageBox box(QMessageBox::NoIcon, QString(), u"是否保存"_s, a.buttons, &window);
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            QTest::keyClick(modal, Qt::Key(a.key));
        });
        EXPECT_EQ(box.exec(), a.expected) << a.name;
    }
}

} // namespace
