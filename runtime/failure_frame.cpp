/*
 * Builds a failure's message frame in a fixed 2048-byte buffer on the stack and passes it to
 * standard error in one write. The frame is the header, the kind's letter and four-digit number,
 * then the statement word. For unit kinds the file name follows in parentheses, and the message
 * comes last. The Failure overload looks these parts up in the failure table first.
 */
#include "runtime/failure_frame.h"

#include <cstddef>

#include "platform/standard_streams.h"

namespace {

// Fixed-size frame builder: the frame must be made without allocating, since
// a failure may be raised from the floating-point trap handler.
class Frame {
public:
    void add(const char* text) {
        while (*text != '\0') add_char(*text++);
    }
    void add_char(char c) {
        // Characters past the 2048th are dropped, so an overlong file name or message cuts the
        // frame short.
        if (length_ < sizeof(bytes_)) bytes_[length_++] = c;
    }
    // Always writes exactly four digits, filling from the right: 42 gives "0042" and 6101 gives
    // "6101".
    void add_number(int number) {
        char digits[4];
        for (int i = 3; i >= 0; --i) {
            digits[i] = static_cast<char>('0' + number % 10);
            number /= 10;
        }
        for (char d : digits) add_char(d);
    }
    void write() const { write_standard_error(bytes_, length_); }

private:
    char bytes_[2048];
    std::size_t length_ = 0;
};

// The word carries its own separators. For Allocation there is no word, so F6772 is followed at
// once by a line end and "- ". For Math the message goes on the line after ": MATH".
const char* statement_word(FailureKind kind) {
    switch (kind) {
        case FailureKind::Close: return ": CLOSE(";
        case FailureKind::Write: return ": WRITE(";
        case FailureKind::Open: return ": OPEN(";
        case FailureKind::Read: return ": READ(";
        case FailureKind::Allocation: return "\r\n- ";
        case FailureKind::Math: return ": MATH\r\n- ";
    }
    return "";
}

bool names_unit(FailureKind kind) {
    return kind != FailureKind::Allocation && kind != FailureKind::Math;
}

}  // namespace

void write_failure_frame(int number, FailureKind kind, const char* file_name, const char* message) {
    if (file_name == nullptr) file_name = "";
    if (message == nullptr) message = "";
    Frame frame;
    frame.add("\r\nrun-time error ");
    frame.add_char(kind == FailureKind::Math ? 'M' : 'F');
    frame.add_number(number);
    frame.add(statement_word(kind));
    if (names_unit(kind)) {
        frame.add(file_name);
        frame.add(*message != '\0' ? ")\r\n- " : ")\r\n");
    }
    frame.add(message);
    frame.add("\r\n");
    frame.write();
}

void write_failure_frame(Failure failure, const char* file_name) {
    write_failure_frame(failure_number(failure), failure_kind(failure), file_name,
                        failure_text(failure));
}
