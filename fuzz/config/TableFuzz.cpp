// Any bytes as a table file: the header check answers, the body reads or throws TableReadError.
#include "config/Table.h"
#include "config/TableError.h"
#include "config/TableReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    TableReader header(bytes, "fuzz");
    Table::CheckHeader(header);

    // The digest keeps random input away from the body, so the body is also read on its own.
    TableReader body(bytes, "fuzz");
    Table table;
    try
    {
        table.ReadBody(body);
    }
    catch (const TableReadError&)
    {
    }
    return 0;
}
