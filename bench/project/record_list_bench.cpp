// Writing and reading a large record list through the field-list format, next to a raw
// write and read of the same bytes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/project/raw_file.h"
#include "project/ed_data.h"
#include "project/record_list.h"

namespace {

// Entry registers its members in the order of these calls: the numeric fields first, the
// five-element array as one field, then the two strings; ClearFields comes before them.
struct Entry : cEdData {
  int32_t m_nCell = 0;
  int16_t m_nKind = 0;
  int8_t m_bSolid = 0;
  double m_dSpeed = 0;
  int32_t m_anParam[5] = {};
  std::string m_strName;
  std::string m_strFile;
  void RegisterFields(int) override {
    ClearFields();
    AddField(m_nCell);
    AddField(m_nKind);
    AddField(m_bSolid);
    AddField(m_dSpeed);
    AddField(m_anParam);
    AddString(m_strName);
    AddString(m_strFile);
  }
};

constexpr int kRecords = 100000;
const char* const kListPath = "bench_records.dat";
const char* const kRawPath = "bench_raw.dat";

// Builds kRecords entries where only the cell, speed, name and file differ from zero. Record 3,
// for example, gets cell 3, speed 1.5 and the name "entry 3", and every record shares the same
// file path.
cVector<Entry> MakeList() {
  cVector<Entry> list(kRecords);
  for (int i = 0; i < kRecords; ++i) {
    list[i].m_nCell = i;
    list[i].m_dSpeed = i * 0.5;
    list[i].m_strName = "entry " + std::to_string(i);
    list[i].m_strFile = "bmp\\chara_sp\\sheet.bmp";
  }
  return list;
}

void BM_RecordListWrite(benchmark::State& state) {
  cVector<Entry> list = MakeList();
  for (auto _ : state) benchmark::DoNotOptimize(SaveList(list, kListPath));
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// The file is saved once before timing so that each iteration loads the same bytes. Each load goes
// into a fresh empty vector, so no earlier result carries over.
void BM_RecordListRead(benchmark::State& state) {
  cVector<Entry> list = MakeList();
  SaveList(list, kListPath);
  for (auto _ : state) {
    cVector<Entry> back;
    benchmark::DoNotOptimize(LoadList(back, kListPath));
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// The raw write uses the bytes of the saved record list, so both write benchmarks put out the same
// content. Its rate is given in bytes rather than records.
void BM_RawWrite(benchmark::State& state) {
  cVector<Entry> list = MakeList();
  SaveList(list, kListPath);
  std::string bytes = RawRead(kListPath);
  for (auto _ : state) {
    RawWrite(kRawPath, bytes);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// No processed count is reported here, so it compares with BM_RecordListRead by time per iteration
// only.
void BM_RawRead(benchmark::State& state) {
  cVector<Entry> list = MakeList();
  SaveList(list, kListPath);
  for (auto _ : state) benchmark::DoNotOptimize(RawRead(kListPath));
}

BENCHMARK(BM_RecordListWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordListRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
