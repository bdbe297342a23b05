// thread_local objects without a destructor, and look-alikes in comments and texts.
#include <cstdint>
#include <type_traits>
struct Slot { const void* object; int count; };
static_assert(std::is_trivially_destructible_v<Slot>);
thread_local Slot slots[8];
thread_local const char* name = nullptr;
static thread_local unsigned long count;
thread_local std::uint64_t total;
// thread_local QString in_a_comment;
const char* text = "thread_local QString in_a_text;";
