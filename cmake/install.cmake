# What `cmake --install` puts where (being built).
