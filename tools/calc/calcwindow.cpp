/*
 * Builds the calculator window: a read-only display over a 5×4 keypad, where each button calls one
 * CalcEngine action, and a key handler that maps the keyboard onto the same actions. After each
 * handled button or key, refresh copies the engine's display text into the line edit; the engine
 * holds all the state.
 */
#include "calcwindow.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace Qt::StringLiterals;

namespace jxc::calc {

CalcWindow::CalcWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(u"计算器"_s);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(10, 10, 10, 10);

    m_display = new QLineEdit;
    m_display->setObjectName(u"display"_s);
    m_display->setReadOnly(true);
    // Neither the display nor any button takes focus, so key presses reach this window's
    // keyPressEvent instead of a focused child.
    m_display->setFocusPolicy(Qt::NoFocus);
    m_display->setAlignment(Qt::AlignRight);
    QFont f = m_display->font();
    f.setPointSize(f.pointSize() + 8);
    m_display->setFont(f);
    m_display->setMinimumHeight(48);
    grid->addWidget(m_display, 0, 0, 1, 4);

    using E = CalcEngine;
    // act holds either a lambda or a member function pointer such as &E::clearAll, which
    // std::function calls with the engine as its object.
    struct Key {
        const char16_t *text;
        std::function<void(E &)> act;
    };
    const Key keys[5][4] = {
        {{u"C", &E::clearAll},
         {u"CE", &E::clearEntry},
         {u"←", &E::backspace},
         {u"÷", [](E &e) { e.operation(E::Op::Divide); }}},
        {{u"7", [](E &e) { e.digit(7); }},
         {u"8", [](E &e) { e.digit(8); }},
         {u"9", [](E &e) { e.digit(9); }},
         {u"×", [](E &e) { e.operation(E::Op::Multiply); }}},
        {{u"4", [](E &e) { e.digit(4); }},
         {u"5", [](E &e) { e.digit(5); }},
         {u"6", [](E &e) { e.digit(6); }},
         {u"−", [](E &e) { e.operation(E::Op::Subtract); }}},
        {{u"1", [](E &e) { e.digit(1); }},
         {u"2", [](E &e) { e.digit(2); }},
         {u"3", [](E &e) { e.digit(3); }},
         {u"+", [](E &e) { e.operation(E::Op::Add); }}},
        {{u"±", &E::negate}, {u"0", [](E &e) { e.digit(0); }}, {u".", &E::point}, {u"=", &E::equals}},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            const Key &k = keys[r][c];
            auto *b = new QPushButton(QString::fromUtf16(k.text));
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumSize(56, 44);
            QFont bf = b->font();
            bf.setPointSize(bf.pointSize() + 3);
            b->setFont(bf);
            // act is copied because keys is a local array that is gone once the constructor
            // returns; capturing k by reference would dangle.
            const auto act = k.act;
            connect(b, &QPushButton::clicked, this, [this, act] {
                act(m_engine);
                refresh();
            });
            // Row 0 holds the display, which spans all four columns, so keypad row r goes to grid
            // row r + 1.
            grid->addWidget(b, r + 1, c);
        }
    refresh();
    // The window is fixed to the size the filled layout asks for, after refresh has put the first
    // 0 on the display.
    setFixedSize(sizeHint());
}

void CalcWindow::refresh()
{
    m_display->setText(m_engine.display());
}

void CalcWindow::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Equal:
        m_engine.equals();
        break;
    case Qt::Key_Backspace:
        m_engine.backspace();
        break;
    case Qt::Key_Escape:
        m_engine.clearAll();
        break;
    case Qt::Key_Delete:
        m_engine.clearEntry();
        break;
    case Qt::Key_Plus:
        m_engine.operation(CalcEngine::Op::Add);
        break;
    case Qt::Key_Minus:
        m_engine.operation(CalcEngine::Op::Subtract);
        break;
    case Qt::Key_Asterisk:
        m_engine.operation(CalcEngine::Op::Multiply);
        break;
    case Qt::Key_Slash:
        m_engine.operation(CalcEngine::Op::Divide);
        break;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        m_engine.point();
        break;
    default:
        // Only a single ASCII digit is taken, so other characters that isDigit accepts never reach
        // the engine.
        if (t.size() == 1 && t.at(0).isDigit() && t.at(0).unicode() < 128) {
            m_engine.digit(t.at(0).digitValue());
            break;
        }
        // Keys that are not handled go to QWidget and return early, skipping the refresh.
        QWidget::keyPressEvent(event);
        return;
    }
    refresh();
}

} // namespace jxc::calc
