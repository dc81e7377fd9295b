.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  files
:h1.files
:p.
:lines align=left.
:font facename=Courier size=10x10.
Head&colon. The Test BBS

Tom &amp. Jerry&colon. files
:elines.

:h1.VIRLO
:p.
:lines align=center.
:p.

this document has been created by
:font facename=Helv size=24x18.

VIRLO Version 1.1
:font facename=default.

a converter of mailbox file lists into online documents
:elines.

:font facename=Courier size=10x10.
:lines align=left.
:p.

Questions about the files listed here&colon. please ask the sysop
of the system that published this list.
:font facename=default.
:p.
:elines.


:h1.Alpha
:p.Group: Alpha
:p.1 Areas
:sl compact.
:li.   Able
:esl.
:h2.Able
:p.
:hp2. Group&colon. Alpha,  Name&colon. Able:ehp2.
:i1.Able  {Alpha}
:lines align=left.
:font facename=Courier size=10x10.
== Able
 Intro of Able
:elines.
:font facename=default.
:dl break=fit tsize=23.
:dt.ABLE.ZIP     
:dd.Able file
:edl.


:h1.Beta
:p.Group: Beta
:p.1 Areas
:sl compact.
:li.   Bravo
:esl.
:h2.Bravo
:p.
:hp2. Group&colon. Beta,  Name&colon. Bravo:ehp2.
:i1.Bravo  {Beta}
:lines align=left.
:font facename=Courier size=10x10.
== Bravo

:elines.
:font facename=default.
:dl break=fit tsize=23.
:dt.BRAVO.ZIP    
:dd.Bravo file
:edl.


:h1._group undefined
:p.Group: _group undefined
:p.1 Areas
:sl compact.
:li.   Stray
:esl.
:h2.Stray
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Stray:ehp2.
:i1.Stray  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
== Stray
 stray intro
:elines.
:font facename=default.
:dl break=fit tsize=23.
:dt.STRAY.ZIP    
:dd.Stray file
:edl.


:h1.Trailer
:lines align=left.
:font facename=Courier size=10x10.
:p.

-- end of list

Bye&colon. now
:elines.

:euserdoc.