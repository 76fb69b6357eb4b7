// Linked into the targets whose readers make pictures: under AddressSanitizer an allocation
// beyond the 128 MB that any picture may take ends the input as a finding, long before the
// 2 GB that every target may use.
extern "C" const char* __asan_default_options() {
    return "max_allocation_size_mb=128";
}
