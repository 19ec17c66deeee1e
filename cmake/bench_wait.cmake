# Benchmarks: built on request, never run as tests.
add_executable(bench_wait_timing EXCLUDE_FROM_ALL bench/wait_timing.cpp)
target_link_libraries(bench_wait_timing PRIVATE vfs_station vfs_frontends)
