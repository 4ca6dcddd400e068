// Every failure the program raises, in one table: its kind (which gives the
// letter and the statement word of its frame), its four-digit number and the
// text shown after "- ". A READ 6101 and a MATH 6101 are two entries, so one
// cannot be raised for the other.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>

// Close, Write, Open and Read are the unit kinds, whose frames name the file in parentheses. Math
// alone takes the letter M, and every other kind takes F.
enum class FailureKind : std::uint8_t { Close, Write, Open, Read, Allocation, Math };

// Each enumerator's value is its row index in kFailureTable. A new failure needs its row at the
// same position, and the check at the end of the file rejects any mismatch at compile time.
enum class Failure : std::uint8_t {
    // The value syntax of free-format reading.
    ReadIntegerOutOfRange,
    ReadIntegerCharacter,
    ReadRealOutOfRange,
    ReadRealCharacter,
    ReadSecondNumberSign,
    ReadBaseOutOfRange,
    // The record source and the reader.
    ReadFailed,
    ReadEndOfFile,
    ReadZeroRepeat,
    ReadSecondRepeat,
    ReadTextForNumber,
    ReadValueTooLong,
    // READ and WRITE both use 6530 for an unconnected unit; the kind keeps the two frames apart.
    ReadUnitNotConnected,
    // Opening a unit: the reasons the system gives, then the program's own.
    OpenInvalid,
    OpenAlreadyConnected,
    OpenAccessDenied,
    OpenFileExists,
    OpenNotFound,
    OpenTooManyFiles,
    OpenOther,
    // Writing records; the same refusals at CLOSE when the last buffered
    // characters are passed on.
    WriteRefused,
    WriteDiskFull,
    WriteOther,
    WriteUnitNotConnected,
    // The CLOSE entries repeat the numbers and texts of WriteRefused, WriteDiskFull and
    // WriteOther, differing only in the statement word of the frame.
    CloseRefused,
    CloseDiskFull,
    CloseOther,
    // The record writer's formats.
    FormatMalformed,
    FormatIntegerForReal,
    FormatRealForInteger,
    FormatNoDescriptor,
    FormatUnsupported,
    RecordTooLong,
    // Arrays.
    AllocationFailed,
    // This is an Allocation failure, so its frame has no statement word and no file name.
    TooFewVolumes,
    // The arithmetic and the math functions.
    MathInvalid,
    MathDivideByZero,
    MathOverflow,
    // MathExpOverflow and MathPowerOverflow share number 6203 and differ only in their text.
    MathExpOverflow,
    MathPowerOverflow,
};

struct FailureEntry {
    Failure failure;
    FailureKind kind;
    // Every number in the table has four digits, which is what the frame's fixed four-digit field
    // prints.
    std::int16_t number;
    const char* text;
};

// In the order of the enumeration, one row per entry.
inline constexpr FailureEntry kFailureTable[] = {
    {Failure::ReadIntegerOutOfRange, FailureKind::Read, 6100, "integer value out of range"},
    {Failure::ReadIntegerCharacter, FailureKind::Read, 6101, "invalid character in integer value"},
    {Failure::ReadRealOutOfRange, FailureKind::Read, 6102, "real value out of range"},
    {Failure::ReadRealCharacter, FailureKind::Read, 6103, "invalid character in real value"},
    {Failure::ReadSecondNumberSign, FailureKind::Read, 6302, "second number sign in based integer"},
    {Failure::ReadBaseOutOfRange, FailureKind::Read, 6303, "base out of range in based integer"},
    {Failure::ReadFailed, FailureKind::Read, 6500, "read failed"},
    {Failure::ReadEndOfFile, FailureKind::Read, 6501, "end of file"},
    {Failure::ReadZeroRepeat, FailureKind::Read, 6502, "zero repeat count"},
    {Failure::ReadSecondRepeat, FailureKind::Read, 6503, "second repeat count"},
    {Failure::ReadTextForNumber, FailureKind::Read, 6504, "text or complex value for a number item"},
    {Failure::ReadValueTooLong, FailureKind::Read, 6510, "value longer than 259 characters"},
    {Failure::ReadUnitNotConnected, FailureKind::Read, 6530, "unit not connected"},
    {Failure::OpenInvalid, FailureKind::Open, 6412, "invalid file name or open request"},
    {Failure::OpenAlreadyConnected, FailureKind::Open, 6413, "file already connected to another unit"},
    {Failure::OpenAccessDenied, FailureKind::Open, 6414, "access denied"},
    {Failure::OpenFileExists, FailureKind::Open, 6415, "file already exists"},
    {Failure::OpenNotFound, FailureKind::Open, 6416, "file not found"},
    {Failure::OpenTooManyFiles, FailureKind::Open, 6417, "too many open files"},
    {Failure::OpenOther, FailureKind::Open, 6419, "file cannot be opened"},
    {Failure::WriteRefused, FailureKind::Write, 6421, "write refused: access denied or region locked"},
    {Failure::WriteDiskFull, FailureKind::Write, 6422, "disk full"},
    {Failure::WriteOther, FailureKind::Write, 6423, "write failed"},
    {Failure::WriteUnitNotConnected, FailureKind::Write, 6530, "unit not connected"},
    {Failure::CloseRefused, FailureKind::Close, 6421, "write refused: access denied or region locked"},
    {Failure::CloseDiskFull, FailureKind::Close, 6422, "disk full"},
    {Failure::CloseOther, FailureKind::Close, 6423, "write failed"},
    {Failure::FormatMalformed, FailureKind::Write, 6980, "malformed format"},
    {Failure::FormatIntegerForReal, FailureKind::Write, 6981, "integer item for a real field"},
    {Failure::FormatRealForInteger, FailureKind::Write, 6982, "real item for an integer field"},
    {Failure::FormatNoDescriptor, FailureKind::Write, 6983, "item with no field in format"},
    {Failure::FormatUnsupported, FailureKind::Write, 6984, "format element not supported"},
    {Failure::RecordTooLong, FailureKind::Write, 6985, "record longer than 32767 characters"},
    {Failure::AllocationFailed, FailureKind::Allocation, 6772, "not enough memory for array"},
    {Failure::TooFewVolumes, FailureKind::Allocation, 6773,
     "N below 1: no control volume to allocate"},
    {Failure::MathInvalid, FailureKind::Math, 6101, "floating-point error: invalid"},
    {Failure::MathDivideByZero, FailureKind::Math, 6103, "floating-point error: divide by zero"},
    {Failure::MathOverflow, FailureKind::Math, 6104, "floating-point error: overflow"},
    {Failure::MathExpOverflow, FailureKind::Math, 6203, "exp: OVERFLOW error"},
    {Failure::MathPowerOverflow, FailureKind::Math, 6203, "**: OVERFLOW error"},
};

// Indexes the table directly by the enumerator's value, which is correct only while the rows
// follow the enumeration, as the check below enforces.
constexpr const FailureEntry& failure_entry(Failure failure) {
    return kFailureTable[static_cast<std::size_t>(failure)];
}

// The three lookups are constexpr, so a constant Failure yields its kind, number and text at
// compile time.
constexpr FailureKind failure_kind(Failure failure) { return failure_entry(failure).kind; }
constexpr int failure_number(Failure failure) { return failure_entry(failure).number; }
constexpr const char* failure_text(Failure failure) { return failure_entry(failure).text; }

namespace failure_table_check {
// Walks every row and compares its failure with its index; for example, row 13 must hold
// OpenInvalid. It then requires the row count to equal the number of enumerators.
constexpr bool rows_follow_the_enumeration() {
    for (std::size_t i = 0; i < std::size(kFailureTable); ++i) {
        if (static_cast<std::size_t>(kFailureTable[i].failure) != i) return false;
    }
    // The count is taken from MathPowerOverflow, so that enumerator must stay last, or this line
    // must name the new last one.
    return std::size(kFailureTable) == static_cast<std::size_t>(Failure::MathPowerOverflow) + 1;
}
static_assert(rows_follow_the_enumeration(), "one row per entry, in the enumeration's order");
}  // namespace failure_table_check
