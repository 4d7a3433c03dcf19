// Resource ids of the hole family.
#pragma once

constexpr int IDS_HOLE = 5113;
constexpr int IDS_SIMPLE_HOLE = 5114;
constexpr int IDS_NO_THREAD = 5169;
constexpr int IDS_NOT_STANDART_THREAD = 5170;
constexpr int IDS_MALE_THREAD = 5420;
