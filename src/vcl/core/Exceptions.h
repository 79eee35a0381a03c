#pragma once

// The error classes of the program. A failure anywhere ends the current event handler with one of
// these; the application's error guard shows its message (ErrorDisplayText) and the event loop goes
// on.

#include "AnsiString.h"

#include <exception>

namespace vcl {

class Exception : public std::exception {
public:
    explicit Exception(AnsiString message) : message_(std::move(message)) {}
    const AnsiString& Message() const { return message_; }
    // The raw Windows-1251 bytes; for diagnostics only.
    const char* what() const noexcept override { return message_.Bytes().c_str(); }

private:
    AnsiString message_;
};

#define VCL_DECLARE_ERROR(Name)                                                                    \
    class Name : public Exception {                                                                \
    public:                                                                                        \
        using Exception::Exception;                                                                \
    }

VCL_DECLARE_ERROR(EConvertError);
VCL_DECLARE_ERROR(EFOpenError);
VCL_DECLARE_ERROR(EFCreateError);
VCL_DECLARE_ERROR(EWriteError);
VCL_DECLARE_ERROR(EInvalidOperation);
VCL_DECLARE_ERROR(EOutOfResources);

#undef VCL_DECLARE_ERROR

// `pattern` with its one "%s" replaced by `argument`.
AnsiString Format(AnsiLiteral pattern, const AnsiString& argument);

// The message of the exception being handled, for use inside a catch block: an Exception's own, the
// program's words for running out of memory, another exception's text read as UTF-8, or "Unknown
// error".
AnsiString MessageOfCurrentException();

// The text the error display shows: the message with a full stop added when its last byte sorts
// after "." in byte order; an empty message stays empty.
AnsiString ErrorDisplayText(const AnsiString& message);

} // namespace vcl
