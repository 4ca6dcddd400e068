/*
 * Writes the iteration and velocity change as one record on the history unit.
 */
#include "reports/history_record.h"

#include "reports/format_texts.h"
#include "reports/record_writer.h"

void write_history_record(std::int32_t it, double change) {
    write_record(kHistoryUnit, format_text::kHistoryRecord, it, change);
}
