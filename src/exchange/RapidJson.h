#pragma once
// RapidJSON as the exchange document uses it: its reader and writer look at sixteen bytes
// at a time where the processor has SSE2, which every x86-64 one has.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/reader.h>
