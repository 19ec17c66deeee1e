# The layer check as a test: scripts/check-layers passes on the tree and fails on copies
# of it with a wrong include planted (tests/layers).
add_test(NAME layers.check_layers COMMAND bash ${CMAKE_SOURCE_DIR}/tests/layers/check_layers_test.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(layers.check_layers PROPERTIES LABELS unit)
