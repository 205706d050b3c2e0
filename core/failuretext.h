#pragma once

#include "core/messageicon.h"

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

// What an operator reads for a step that did not get done: `failed` ("保存未完成：") and the
// failure's text. A step that may have been done (the connection to the server ended while its
// commit, or a change sent by itself, was on its way: OutcomeUnknown) is not said to have
// failed: its text alone says that nobody knows yet, and what to look at.
QString stepFailureText(const QString &failed, const std::exception &error);
// The icon beside it: a failure is Critical, a step that may have been done a warning
// (Exclamation).
MessageIcon stepFailureIcon(const std::exception &error);

} // namespace jxc
