#pragma once

#include <type_traits>

namespace quorvanel {

// A record's field list is one ForEachField(record, visit) that calls visit(name, field) for
// every field in order. It takes the record const or not, so the same list serves reading
// (dumps, comparisons) and writing (a test that sets every field through it).
template <typename T, typename TRecord>
concept RecordOrConst = std::is_same_v<std::remove_const_t<T>, TRecord>;

}  // namespace quorvanel
