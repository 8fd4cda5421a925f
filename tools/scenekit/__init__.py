"""The kit every scene writer of tools/ builds its scene with: objects, references, sprites
and prefab instances, and the one writer of scene and prefab files (core); particle effects
(fx); the screen's pieces (ui); roads and vehicles (driving)."""
