// The error types the engine and the game tell apart. Every error derives from `Exception`, which
// carries a message; each kind names one way to fail, so a caller can catch "cancelled" apart from
// "failed" and "missing key" apart from "bad argument".
#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Builds a tree of exception classes under one base that owns the message and derives from
// std::exception, so a handler can catch one kind, a branch or everything. Constructors pass the
// message up to the base, and a subclass stores only the extra data it needs, such as a parameter
// name or inner failures. Subclasses override the virtual type name, which lets a handler holding
// a base reference log the real kind. Kinds without extra data come from one macro, undefined
// again at the end.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    // The pointer refers to this object's own string, so it must not be used after the exception
    // is destroyed.
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }
    // Simple name of the error kind, used in logs ("InvalidOperationException: ...").
    virtual const char* TypeName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

// #Name turns the class name into text, so the logged name cannot drift from the declared one.
// Base must be constructible from a single message string.
#define ENGINE_DECLARE_EXCEPTION(Name, Base, DefaultMessage)             \
    class Name : public Base {                                           \
    public:                                                              \
        Name() : Base(DefaultMessage) {}                                 \
        explicit Name(std::string message) : Base(std::move(message)) {} \
        const char* TypeName() const noexcept override { return #Name; } \
    };

// The kinds listed here derive directly from Exception and are siblings: a handler for IOException
// does not catch a FormatException.
ENGINE_DECLARE_EXCEPTION(OperationCanceledException, Exception, "The operation was canceled.")
ENGINE_DECLARE_EXCEPTION(IOException, Exception, "I/O error occurred.")
ENGINE_DECLARE_EXCEPTION(InvalidCastException, Exception, "Specified cast is not valid.")
ENGINE_DECLARE_EXCEPTION(KeyNotFoundException, Exception, "The given key was not present in the dictionary.")
ENGINE_DECLARE_EXCEPTION(InvalidOperationException, Exception,
                         "Operation is not valid due to the current state of the object.")
ENGINE_DECLARE_EXCEPTION(NotSupportedException, Exception, "Specified method is not supported.")
ENGINE_DECLARE_EXCEPTION(NotImplementedException, Exception, "The method or operation is not implemented.")
ENGINE_DECLARE_EXCEPTION(IndexOutOfRangeException, Exception, "Index was outside the bounds of the array.")
ENGINE_DECLARE_EXCEPTION(FormatException, Exception, "Input string was not in a correct format.")

class ObjectDisposedException : public InvalidOperationException {
public:
    // The base is initialised before objectName_, so the message is built from objectName while it
    // still holds its text. Moving it first would lose the name from the message. Handlers for
    // InvalidOperationException catch this kind too.
    explicit ObjectDisposedException(std::string objectName)
        : InvalidOperationException("Cannot access a disposed object. Object name: '" + objectName + "'."),
          objectName_(std::move(objectName)) {}
    const char* TypeName() const noexcept override { return "ObjectDisposedException"; }
    const std::string& ObjectName() const noexcept { return objectName_; }

private:
    std::string objectName_;
};

class ArgumentException : public Exception {
public:
    ArgumentException() : Exception("Value does not fall within the expected range.") {}
    // A lone string is the message here, whereas in the two derived kinds below it is the
    // parameter name. Without a second argument ParamName() is empty.
    explicit ArgumentException(std::string message, std::string paramName = {})
        : Exception(std::move(message)), paramName_(std::move(paramName)) {}
    const char* TypeName() const noexcept override { return "ArgumentException"; }
    const std::string& ParamName() const noexcept { return paramName_; }

private:
    std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null.", std::move(paramName)) {}
    const char* TypeName() const noexcept override { return "ArgumentNullException"; }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    // The parameter name comes first, the reverse of ArgumentException: a single "month" gives the
    // default message and ParamName() "month". The name is not added to the message, so a log that
    // needs it must read ParamName().
    explicit ArgumentOutOfRangeException(
        std::string paramName,
        std::string message = "Specified argument was out of the range of valid values.")
        : ArgumentException(std::move(message), std::move(paramName)) {}
    const char* TypeName() const noexcept override { return "ArgumentOutOfRangeException"; }
};

// Several failures carried as one, for work that ran parts side by side; each inner failure is
// kept as it was thrown.
class AggregateException : public Exception {
public:
    // The message does not include the inner ones. To inspect an inner failure, pass its pointer
    // to std::rethrow_exception and catch the result.
    explicit AggregateException(std::vector<std::exception_ptr> innerExceptions,
                                std::string message = "One or more errors occurred.")
        : Exception(std::move(message)), innerExceptions_(std::move(innerExceptions)) {}
    const char* TypeName() const noexcept override { return "AggregateException"; }
    const std::vector<std::exception_ptr>& InnerExceptions() const noexcept { return innerExceptions_; }

private:
    std::vector<std::exception_ptr> innerExceptions_;
};

#undef ENGINE_DECLARE_EXCEPTION

}  // namespace engine
