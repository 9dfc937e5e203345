// What the command says when it cannot go on. Only these sentences, written
// by the command in the person's words, reach the person as text: an
// exception of any other type (from the library or the standard library,
// whose text names an internal operation) ends the run with a sentence of
// the command's own instead, never with that text.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace wetgas_command {

class message : public std::exception {
public:
    explicit message(std::string text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return text_.c_str(); }
    // The whole sentence; what() stops at a NUL byte, which the command's
    // sentences never hold (shown_text() writes one as \0).
    const std::string& text() const noexcept { return text_; }

private:
    std::string text_;
};

// What was written cannot be read: a number, a unit, a name, a header, a
// combination of inputs.
struct input_error : message {
    using message::message;
};
// A value that was read lies outside its range.
struct range_error : message {
    using message::message;
};
// An input read whole that gives nothing to compute: a file of points of
// which no line fixes a state.
struct no_data_error : message {
    using message::message;
};
// A file, a stream or a program the command runs failed.
struct io_error : message {
    using message::message;
};

}  // namespace wetgas_command
