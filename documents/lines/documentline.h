#pragma once

#include "core/currency.h"

#include <QString>

#include <optional>

namespace jxc {

// One line of a trade document as the line tables store it (Xs_xsdmx, Cg_jhdmx), without the
// document key: the grid hands lines to the host, which writes them under its own number.
struct DocumentLine {
    int FLH = 0;                 // grid row of the line at the last save (gaps are kept)
    QString SPBH;                // goods code, trimmed
    std::optional<QString> SPGG; // spec; nullopt: not written (the column stays NULL)
    std::optional<QString> SPYS; // colour; nullopt: not written
    double SL = 0;
    double SJSL = 0;
    Currency DJ;
    double SAV = 0;
    Currency HSDJ;
    double ZK = 100;
    Currency JE;
    Currency SE;
    Currency JSHJ;
    Currency ZRJE;
    QString SPPC;
    QString BZFS;
    double JS = 0;
    QString HWMC;
    QString ZYDH;

    // Read when a document is loaded; the grid never writes them.
    Currency CBDJ;
    Currency CBJE;
    // From the goods record joined by SPBH; empty when the code has none.
    QString PartName;
    QString PartUnit;

    friend bool operator==(const DocumentLine &, const DocumentLine &) = default;
};

} // namespace jxc
