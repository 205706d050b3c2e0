#pragma once

#include <QList>
#include <QString>

namespace jxc {

// One line chosen in the goods catalogue.
struct CatalogueLine {
    QString code; // BOMPM.PartNumber
    QString name;
    QString location; // empty unless chosen from the stock by location
    QString quantity; // empty unless typed
};

// What the goods catalogue hands back: Bo_OK after 确定, and the chosen lines in order.
struct CataloguePick {
    bool Bo_OK = false;
    QList<CatalogueLine> lines;
};

} // namespace jxc
