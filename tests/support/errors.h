#pragma once

#include <QString>
#include <functional>

// The message of the AppError the call throws, or "<no error>" when it throws none: a test
// compares it whole or looks for the file and the character it must name.
QString errorOf(const std::function<void()>& call);
