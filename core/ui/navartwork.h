#pragma once

#include <QCursor>
#include <QIcon>
#include <QRectF>
#include <QString>

#include <functional>
#include <initializer_list>

class QPainter;

// The program's own pictures, drawn as vectors so they stay crisp at any size: the navigation
// page's hot spots and report buttons, its cursor, the tool bar images and the program icon.
namespace jxc::artwork {

enum class TaskPicture {
    SalesBill,
    SalesReturn,
    Receipt,
    Till,
    StockLedger,
    MonthEnd,
    PurchaseBill,
    PurchaseReturn,
    Payment,
};

enum class ReportFamily { Sales, Purchase, Account };

enum class ToolPicture { Navigation, Goods, Customer, Supplier, Staff, Rights };

// A hot spot: a rounded coloured tile with its picture, the caption beneath it.
void paintTaskTile(QPainter &p, const QRectF &rect, TaskPicture picture, const QString &caption, bool hover,
                   bool pressed);
// A report button: a rounded bar with a small chart and the report's name.
void paintReportButton(QPainter &p, const QRectF &rect, ReportFamily family, const QString &caption, bool hover,
                       bool pressed);
// The thin divider between the hot spots and the report buttons.
void paintDivider(QPainter &p, const QRectF &rect);
// The light decoration behind the navigation page.
void paintPageBackground(QPainter &p, const QRectF &rect);

// The pointing-hand cursor of the hot spots.
QCursor handCursor();
QIcon toolIcon(ToolPicture picture);
// An icon drawn at each of `sizes` pixels by `paint`, which draws into a square `designSide`
// units wide, antialiased, on a transparent ground.
QIcon vectorIcon(std::initializer_list<int> sizes, qreal designSide, const std::function<void(QPainter &)> &paint);
QIcon programIcon();

} // namespace jxc::artwork
