#pragma once
// The error classes every command raises: a common base whose message is
// shown to the user by the exception display, the silent end of a command the
// user stopped, and the two conversion errors.

#include <stdexcept>
#include <string>

// Base of every error this program raises on purpose; what() is the
// user-facing message (UTF-8).
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that should have been a number is not one.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An operation the user stopped: it ends the command without a message.
class EAbort : public Exception {
public:
    using Exception::Exception;
};

// A number too large for a double.
class EOverflow : public Exception {
public:
    using Exception::Exception;
};
