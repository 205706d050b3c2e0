#pragma once

#include <QString>

#include <exception>

namespace jxc {

// What an operator reads for a failure that the step it broke did not word itself: a database
// error as its own message (DbError::text), an amount too large to hold as "金额超出范围", and
// anything else as an internal error with its detail.
QString failureText(const std::exception &error);
// The same for the exception being handled; call it inside a catch block. An exception that is
// no std::exception is an internal error without detail.
QString currentFailureText();

} // namespace jxc
